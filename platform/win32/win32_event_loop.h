#pragma once
// The program's thread of events on Windows. The timers are the loop's own: its waits sleep in
// MsgWaitForMultipleObjectsEx until a message comes or the next timer is due, so a steady tick
// costs no call to the system beyond the wait itself (a window timer costs one to restart it
// and one to take its message). While a loop of the system's runs instead (a message box, a
// window being moved), a window timer of a message-only window stands in for them.
#include <cstdint>
#include <functional>
#include <map>

#include "ports/event_loop.h"
#include "win32/handles.h"

namespace gv {

class Win32EventLoop : public EventLoop {
 public:
  Win32EventLoop();
  Win32EventLoop(const Win32EventLoop&) = delete;
  Win32EventLoop& operator=(const Win32EventLoop&) = delete;

  // The program's message loop: returns when Quit was called, with the exit code to give.
  int Run();

  std::int64_t NowMs() override { return static_cast<std::int64_t>(GetTickCount64()); }
  void StartTimer(int id, int interval_ms, std::function<void()> tick) override;
  void StopTimer(int id) override { timers_.erase(id); }
  bool TimerRunning(int id) override { return timers_.count(id) != 0; }
  void Sleep(int ms) override { ::Sleep(static_cast<DWORD>(ms)); }
  void LetMessagesThrough(int timeout_ms) override;
  void Quit() override;

  // Held while code that may run a message loop of the system's is called, so that the timers
  // tick inside that loop as well.
  class SystemLoopScope {
   public:
    explicit SystemLoopScope(Win32EventLoop* loop);
    ~SystemLoopScope();
    SystemLoopScope(const SystemLoopScope&) = delete;
    SystemLoopScope& operator=(const SystemLoopScope&) = delete;

   private:
    Win32EventLoop* loop_;
  };

 private:
  struct Timer {
    int interval_ms;
    std::int64_t due;
    std::function<void()> tick;
  };

  static LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // The loop's clock reading at which the next timer is due, or INT64_MAX.
  std::int64_t NextDue() const;
  // Runs every timer due by now, the earliest first; true when one ran.
  bool RunDueTimers();
  // Sleeps until a message waits or the clock reaches `until`; true when a message waits.
  bool WaitForMessage(std::int64_t until);
  // Dispatches every message waiting.
  void DispatchWaiting();
  // Points the window timer at the next due timer while a loop of the system's may run.
  void ArmSystemLoopTimer();

  std::map<int, Timer> timers_;
  int system_loops_ = 0;  // loops of the system's that may run now, one inside another
  bool window_timer_set_ = false;
  bool quit_ = false;
  int exit_code_ = 0;
  // Last, so that it goes first: its procedure reaches the loop.
  win32::OwnedWindow timer_window_;
};

}  // namespace gv
