#pragma once
// The program's thread of events on Windows: window timers owned by a message-only window,
// and waits that sleep in MsgWaitForMultipleObjectsEx until a message comes.
#include <functional>
#include <map>

#include "event_loop.h"
#include "win32_api.h"

namespace gv {

class Win32EventLoop : public EventLoop {
 public:
  Win32EventLoop();
  ~Win32EventLoop() override;
  Win32EventLoop(const Win32EventLoop&) = delete;
  Win32EventLoop& operator=(const Win32EventLoop&) = delete;

  // The program's message loop: returns when Quit was called, with the exit code to give.
  int Run();

  std::int64_t NowMs() override { return static_cast<std::int64_t>(GetTickCount64()); }
  void StartTimer(int id, int interval_ms, std::function<void()> tick) override;
  void StopTimer(int id) override;
  bool TimerRunning(int id) override { return ticks_.count(id) != 0; }
  void Sleep(int ms) override { ::Sleep(static_cast<DWORD>(ms)); }
  void LetMessagesThrough(int timeout_ms) override;
  void Quit() override;

 private:
  static LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // Dispatches every message waiting; true when there was one.
  bool DispatchWaiting();

  HWND timer_window_ = nullptr;
  std::map<int, std::function<void()>> ticks_;
  bool quit_ = false;
};

}  // namespace gv
