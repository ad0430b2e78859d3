#include "win32/win32_event_loop.h"

#include <algorithm>
#include <limits>

namespace gv {
namespace {

constexpr char kTimerWindowClass[] = "GvTimerWindow";
// The window timer that stands in for the loop's timers inside a loop of the system's.
constexpr UINT_PTR kSystemLoopTimer = 1;
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

}  // namespace

Win32EventLoop::Win32EventLoop() {
  timer_window_ = win32::MessageWindow(kTimerWindowClass, &Win32EventLoop::TimerWindowProc, this);
}

LRESULT CALLBACK Win32EventLoop::TimerWindowProc(HWND window, UINT message, WPARAM wparam,
                                                 LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else if (message == WM_TIMER && wparam == kSystemLoopTimer) {
    auto* loop = reinterpret_cast<Win32EventLoop*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (loop) {
      loop->RunDueTimers();
      loop->ArmSystemLoopTimer();
    }
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

void Win32EventLoop::StartTimer(int id, int interval_ms, std::function<void()> tick) {
  // As with window timers, shorter intervals tick at the shortest one.
  const int interval = std::max(interval_ms, static_cast<int>(USER_TIMER_MINIMUM));
  timers_[id] = Timer{interval, NowMs() + interval, std::move(tick)};
  if (system_loops_ > 0) ArmSystemLoopTimer();
}

std::int64_t Win32EventLoop::NextDue() const {
  std::int64_t next = kNever;
  for (const auto& [id, timer] : timers_) next = std::min(next, timer.due);
  return next;
}

bool Win32EventLoop::RunDueTimers() {
  // Each timer ticks at most once a call, so that a tick longer than its interval cannot keep
  // the messages waiting.
  const std::int64_t now = NowMs();
  bool ran = false;
  while (!quit_) {
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->second.due <= now && (due == timers_.end() || it->second.due < due->second.due)) {
        due = it;
      }
    }
    if (due == timers_.end()) break;
    // The next tick counts from this one: ticks missed while the thread was busy do not pile up.
    due->second.due = NowMs() + due->second.interval_ms;
    const std::function<void()> tick = due->second.tick;  // the tick may stop or restart its timer
    tick();
    ran = true;
  }
  return ran;
}

bool Win32EventLoop::WaitForMessage(std::int64_t until) {
  DWORD timeout = INFINITE;
  if (until != kNever) {
    timeout = static_cast<DWORD>(std::clamp<std::int64_t>(until - NowMs(), 0, INFINITE - 1));
  }
  // Returns at once when a message waits, also one seen before and not taken; otherwise sleeps
  // without processor time. Every wait of the loop asks for the same kinds of messages, so that
  // the system need not be told them again before each.
  return MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
         WAIT_OBJECT_0;
}

void Win32EventLoop::DispatchWaiting() {
  MSG message;
  while (!quit_ && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit_ = true;
      exit_code_ = static_cast<int>(message.wParam);
      return;
    }
    TranslateMessage(&message);
    // A click on a caption or a menu runs a loop of the system's, and so may a handler.
    const SystemLoopScope scope(this);
    DispatchMessageA(&message);
  }
}

void Win32EventLoop::LetMessagesThrough(int timeout_ms) {
  if (quit_) return;
  const std::int64_t limit = NowMs() + std::max(timeout_ms, 0);
  for (;;) {
    const bool came = WaitForMessage(std::min(limit, NextDue()));
    if (came) DispatchWaiting();
    const bool ticked = RunDueTimers();
    if (came || ticked || quit_ || NowMs() >= limit) return;
  }
}

void Win32EventLoop::Quit() {
  // The message also ends a loop of the system's that runs now, such as a message box's.
  if (!quit_) PostQuitMessage(0);
  quit_ = true;
}

int Win32EventLoop::Run() {
  while (!quit_) {
    RunDueTimers();
    if (!quit_ && WaitForMessage(NextDue())) DispatchWaiting();
  }
  return exit_code_;
}

void Win32EventLoop::ArmSystemLoopTimer() {
  if (system_loops_ == 0 || timers_.empty()) {
    if (window_timer_set_) KillTimer(timer_window_.Get(), kSystemLoopTimer);
    window_timer_set_ = false;
    return;
  }
  const std::int64_t wait = std::clamp<std::int64_t>(NextDue() - NowMs(), 0, USER_TIMER_MAXIMUM);
  // Setting it again starts its interval again.
  SetTimer(timer_window_.Get(), kSystemLoopTimer, static_cast<UINT>(wait), nullptr);
  window_timer_set_ = true;
}

Win32EventLoop::SystemLoopScope::SystemLoopScope(Win32EventLoop* loop) : loop_(loop) {
  if (loop_ && loop_->system_loops_++ == 0) loop_->ArmSystemLoopTimer();
}

Win32EventLoop::SystemLoopScope::~SystemLoopScope() {
  if (loop_ && --loop_->system_loops_ == 0) loop_->ArmSystemLoopTimer();
}

}  // namespace gv
