#pragma once
// The low-level mouse hook and the cursor on Windows. The hook's procedure runs on a thread of
// its own, above the priority of the simulator's threads: it counts the event, records it with
// the cursor's place, hands it on to the next hook and returns, within microseconds whatever
// the program's thread is doing, so that the system's deadline for low-level hooks is never
// missed. The program's thread gets the recorded events through a message-only window of its
// own: one posted message while any wait, taken by its loop and by every loop of the system's
// (a message box) alike.
#include <cstdint>

#include "ports/mouse.h"
#include "win32/handles.h"
#include "win32/win32_api.h"

namespace gv {

class Win32Mouse : public Mouse {
 public:
  Win32Mouse() = default;
  Win32Mouse(const Win32Mouse&) = delete;
  Win32Mouse& operator=(const Win32Mouse&) = delete;
  ~Win32Mouse() override { RemoveHook(); }

  // On the program's thread, whose window gets the recorded events.
  bool InstallHook(MouseEventHandler handler) override;
  bool RemoveHook() override;
  std::uint32_t HookCalls() override;
  ScreenPoint GetCursorPos() override;
  void SetCursorPos(ScreenPoint point) override;

 private:
  static LRESULT CALLBACK HandOverProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  // The recorded events, one at a time: a handler that lets messages through takes the next
  // ones inside it, still in their order.
  void HandOver();

  MouseEventHandler handler_;
  win32::KernelHandle thread_;
  DWORD thread_id_ = 0;
  // Last, so that it goes first.
  win32::OwnedWindow hand_over_window_;
};

}  // namespace gv
