#pragma once
// The program's one thread of events: its clock, its timers, and waits that let the window
// messages through. Every handler runs on this thread. A handler that waits with
// LetMessagesThrough lets other handlers (due timer ticks, hotkeys, mouse events, clicks) run
// inside the wait, as Windows does; Sleep lets nothing run.
#include <cstdint>
#include <functional>

namespace gv {

class EventLoop {
 public:
  virtual ~EventLoop() = default;

  // Milliseconds on the loop's clock, from an arbitrary start.
  virtual std::int64_t NowMs() = 0;

  // Starts timer `id`, or starts it again from now, so that `tick` runs every `interval_ms`
  // until StopTimer. A tick that falls due while the thread is busy runs once when messages
  // are next let through: ticks never pile up.
  virtual void StartTimer(int id, int interval_ms, std::function<void()> tick) = 0;
  virtual void StopTimer(int id) = 0;
  virtual bool TimerRunning(int id) = 0;

  // The thread sleeps for `ms`; nothing runs meanwhile.
  virtual void Sleep(int ms) = 0;

  // Runs the handlers of what is pending; when nothing is, waits at most `timeout_ms` for
  // something to come and runs that. Returns once something has run, or after the timeout,
  // without spinning: an idle wait costs no processor time.
  virtual void LetMessagesThrough(int timeout_ms) = 0;

  // Ends the program's loop once the running handler has returned.
  virtual void Quit() = 0;
};

}  // namespace gv
