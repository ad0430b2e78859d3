#include "win32_event_loop.h"

namespace gv {
namespace {

constexpr char kTimerWindowClass[] = "GvTimerWindow";

}  // namespace

Win32EventLoop::Win32EventLoop() {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &Win32EventLoop::TimerWindowProc;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.lpszClassName = kTimerWindowClass;
  RegisterClassExA(&window_class);
  timer_window_ = CreateWindowExA(0, kTimerWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  window_class.hInstance, this);
}

Win32EventLoop::~Win32EventLoop() {
  if (timer_window_) DestroyWindow(timer_window_);
}

LRESULT CALLBACK Win32EventLoop::TimerWindowProc(HWND window, UINT message, WPARAM wparam,
                                                 LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == WM_TIMER) {
    auto* loop = reinterpret_cast<Win32EventLoop*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (loop) {
      const auto found = loop->ticks_.find(static_cast<int>(wparam));
      if (found != loop->ticks_.end()) {
        const std::function<void()> tick = found->second;  // the tick may stop its own timer
        tick();
      } else {
        // Stopped since: the system's timer goes now.
        KillTimer(window, wparam);
      }
    }
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void Win32EventLoop::StartTimer(int id, int interval_ms, std::function<void()> tick) {
  ticks_[id] = std::move(tick);
  // Setting a timer that runs already starts its interval again.
  SetTimer(timer_window_, static_cast<UINT_PTR>(id), static_cast<UINT>(interval_ms), nullptr);
}

void Win32EventLoop::StopTimer(int id) {
  // The system's timer is killed when it next ticks, unless it is started again before: a
  // handler that stops its timer while it works and starts it at its end (every tracker tick)
  // then costs one call to the system instead of two.
  ticks_.erase(id);
}

bool Win32EventLoop::DispatchWaiting() {
  bool any = false;
  MSG message;
  while (!quit_ && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    any = true;
    if (message.message == WM_QUIT) {
      // The loop that waits in Run must see it too.
      quit_ = true;
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return any;
}

void Win32EventLoop::LetMessagesThrough(int timeout_ms) {
  if (quit_) return;
  // One call that returns at once when something waits (also something seen before and not
  // taken), and otherwise sleeps until it comes or the timeout passes: an idle wait costs no
  // processor time, and takes no message only to find none.
  const DWORD woke = MsgWaitForMultipleObjectsEx(
      0, nullptr, static_cast<DWORD>(timeout_ms < 0 ? 0 : timeout_ms), QS_ALLINPUT,
      MWMO_INPUTAVAILABLE);
  if (woke == WAIT_OBJECT_0) DispatchWaiting();
}

void Win32EventLoop::Quit() {
  if (!quit_) PostQuitMessage(0);
  quit_ = true;
}

int Win32EventLoop::Run() {
  MSG message;
  BOOL got;
  while ((got = GetMessageA(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}

}  // namespace gv
