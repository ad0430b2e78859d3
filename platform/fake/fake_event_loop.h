#pragma once
// The program's thread on a virtual clock. Nothing waits for real: Sleep and the waits move the
// clock on, and what falls due on the way (timer ticks, input a test has posted) runs inside the
// wait that reaches it, on the same thread, as Windows dispatches messages inside a wait. The
// work of the program's other threads (the mouse hook's) runs at its own time on the clock,
// whatever the program's thread does then: inside its Sleeps as well.
#include <cstdint>
#include <functional>
#include <map>

#include "ports/event_loop.h"

namespace gv {

class FakeEventLoop : public EventLoop {
 public:
  // --- for tests ---
  // An input message (a hotkey, a click, a mouse event) that arrives at `ms` on the clock.
  // `tag` names what it is, so that the queued ones of a kind can be removed.
  void PostAt(std::int64_t ms, std::function<void()> message, std::uint64_t tag = 0);
  void Post(std::function<void()> message, std::uint64_t tag = 0) {
    PostAt(now_, std::move(message), tag);
  }
  // Work of another thread of the program's, at `ms` on the clock: it runs as the clock passes
  // `ms`, while the program's thread sleeps, waits or runs a handler. It touches only what its
  // thread owns, and posts messages for the program's thread.
  void RunOnOtherThreadAt(std::int64_t ms, std::function<void()> work);
  // Removes the messages with `tag` that have arrived and wait to be handled.
  void RemoveArrived(std::uint64_t tag);
  // Runs the program's message loop until `ms` on the clock or until Quit.
  void RunUntil(std::int64_t ms);
  void RunFor(std::int64_t ms) { RunUntil(now_ + ms); }
  bool QuitRequested() const { return quit_; }
  // The longest Sleep so far: the thread let no message through for that long.
  int longest_sleep_ms = 0;
  int TimerInterval(int id) const;

  // --- the port ---
  std::int64_t NowMs() override { return now_; }
  void StartTimer(int id, int interval_ms, std::function<void()> tick) override;
  void StopTimer(int id) override;
  bool TimerRunning(int id) override { return timers_.count(id) != 0; }
  void Sleep(int ms) override {
    AdvanceTo(now_ + ms);
    if (ms > longest_sleep_ms) longest_sleep_ms = ms;
  }
  void LetMessagesThrough(int timeout_ms) override;
  void Quit() override { quit_ = true; }

 private:
  struct Timer {
    int interval_ms;
    std::int64_t due;
    std::function<void()> tick;
  };
  // The time of the program's thread's next thing to run, or INT64_MAX.
  std::int64_t NextDue() const;
  std::int64_t NextOtherThreadWork() const;
  // Moves the clock on to `ms`, running the other threads' work that falls due on the way, each
  // at its own time.
  void AdvanceTo(std::int64_t ms);
  // Runs the first thing due by now: posted messages before timer ticks, as Windows makes a
  // timer message only when no other message waits. False when nothing is due.
  bool RunOneDue();

  std::int64_t now_ = 0;
  bool quit_ = false;
  std::map<int, Timer> timers_;
  struct Posted {
    std::function<void()> message;
    std::uint64_t tag;
  };
  std::multimap<std::int64_t, Posted> posted_;
  std::multimap<std::int64_t, std::function<void()>> other_threads_;
};

}  // namespace gv
