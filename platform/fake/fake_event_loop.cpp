#include "fake/fake_event_loop.h"

#include <algorithm>
#include <limits>

namespace gv {

void FakeEventLoop::PostAt(std::int64_t ms, std::function<void()> message, std::uint64_t tag) {
  posted_.emplace(std::max(ms, now_), Posted{std::move(message), tag});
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

bool FakeEventLoop::RunOneDue() {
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
  const std::int64_t next = NextDue();
  if (next > limit) {
    now_ = limit;
    return;
  }
  now_ = next;
  while (!quit_ && RunOneDue()) {
  }
}

void FakeEventLoop::RunUntil(std::int64_t ms) {
  while (!quit_) {
    const std::int64_t next = NextDue();
    if (next > ms) break;
    now_ = std::max(now_, next);
    RunOneDue();
  }
  if (!quit_) now_ = std::max(now_, ms);
}

}  // namespace gv
