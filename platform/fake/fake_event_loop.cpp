#include "fake/fake_event_loop.h"

#include <algorithm>
#include <limits>

namespace gv {

void FakeEventLoop::PostAt(std::int64_t ms, std::function<void()> message, std::uint64_t tag) {
  posted_.emplace(std::max(ms, now_), Posted{std::move(message), tag});
}

void FakeEventLoop::RunOnOtherThreadAt(std::int64_t ms, std::function<void()> work) {
  other_threads_.emplace(std::max(ms, now_), std::move(work));
}

void FakeEventLoop::RemoveArrived(std::uint64_t tag) {
  for (auto it = posted_.begin(); it != posted_.end() && it->first <= now_;) {
    it = it->second.tag == tag ? posted_.erase(it) : std::next(it);
  }
}

int FakeEventLoop::TimerInterval(int id) const {
  const auto found = timers_.find(id);
  return found == timers_.end() ? 0 : found->second.interval_ms;
}

void FakeEventLoop::StartTimer(int id, int interval_ms, std::function<void()> tick) {
  timers_[id] = Timer{interval_ms, now_ + interval_ms, std::move(tick)};
}

void FakeEventLoop::StopTimer(int id) { timers_.erase(id); }

std::int64_t FakeEventLoop::NextDue() const {
  std::int64_t next = std::numeric_limits<std::int64_t>::max();
  if (!posted_.empty()) next = posted_.begin()->first;
  for (const auto& [id, timer] : timers_) next = std::min(next, timer.due);
  return next;
}

std::int64_t FakeEventLoop::NextOtherThreadWork() const {
  return other_threads_.empty() ? std::numeric_limits<std::int64_t>::max()
                                : other_threads_.begin()->first;
}

void FakeEventLoop::AdvanceTo(std::int64_t ms) {
  while (!other_threads_.empty() && other_threads_.begin()->first <= ms) {
    const auto first = other_threads_.begin();
    now_ = std::max(now_, first->first);
    const std::function<void()> work = std::move(first->second);
    other_threads_.erase(first);
    work();
  }
  now_ = std::max(now_, ms);
}

bool FakeEventLoop::RunOneDue() {
  // What the other threads did by now comes first: its messages may be among those due.
  AdvanceTo(now_);
  if (!posted_.empty() && posted_.begin()->first <= now_) {
    auto message = std::move(posted_.begin()->second.message);
    posted_.erase(posted_.begin());
    message();
    return true;
  }
  auto due = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.due <= now_ && (due == timers_.end() || it->second.due < due->second.due)) due = it;
  }
  if (due == timers_.end()) return false;
  // The next tick counts from this one: ticks missed while the thread was busy do not pile up.
  due->second.due = now_ + due->second.interval_ms;
  auto tick = due->second.tick;  // the tick may stop or restart its own timer
  tick();
  return true;
}

void FakeEventLoop::LetMessagesThrough(int timeout_ms) {
  bool ran = false;
  while (!quit_ && RunOneDue()) ran = true;
  if (ran || quit_) return;
  const std::int64_t limit = now_ + std::max(timeout_ms, 0);
  for (;;) {
    // The other threads' work on the way may post a message, which ends the wait.
    const std::int64_t other = NextOtherThreadWork();
    const std::int64_t next = NextDue();
    if (other <= std::min(next, limit)) {
      AdvanceTo(other);
      if (NextDue() > now_) continue;
    } else if (next > limit) {
      AdvanceTo(limit);
      return;
    } else {
      AdvanceTo(next);
    }
    while (!quit_ && RunOneDue()) {
    }
    return;
  }
}

void FakeEventLoop::RunUntil(std::int64_t ms) {
  while (!quit_) {
    const std::int64_t next = std::min(NextDue(), NextOtherThreadWork());
    if (next > ms) break;
    AdvanceTo(std::max(now_, next));
    RunOneDue();
  }
  if (!quit_) AdvanceTo(std::max(now_, ms));
}

}  // namespace gv
