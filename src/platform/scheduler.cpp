#include "platform/scheduler.h"

#include <algorithm>

namespace farmisle {

TaskHandle Scheduler::after(double seconds, std::function<void()> fn, const void* owner) {
  uint64_t id = nextId_++;
  tasks_.push_back({id, now_ + std::max(0.0, seconds), 0, std::move(fn), owner, nextSeq_++});
  return {id};
}

TaskHandle Scheduler::every(double seconds, std::function<void()> fn, const void* owner) {
  uint64_t id = nextId_++;
  double period = std::max(1e-6, seconds);
  tasks_.push_back({id, now_ + period, period, std::move(fn), owner, nextSeq_++});
  return {id};
}

void Scheduler::cancel(TaskHandle h) {
  if (!h) return;
  std::erase_if(tasks_, [&](const Task& t) { return t.id == h.id; });
}

void Scheduler::cancelOwner(const void* owner) {
  if (!owner) return;
  std::erase_if(tasks_, [&](const Task& t) { return t.owner == owner; });
}

bool Scheduler::pending(TaskHandle h) const {
  return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.id == h.id; });
}

// Picks the earliest due task each time, so tasks cancelled or added by another task's
// function are seen at once; new tasks are due no earlier than now, so each task runs at
// most once per call unless it is periodic with a period shorter than the frame.
void Scheduler::advance(double dt) {
  now_ += dt;
  ++frames_;
  const uint64_t limitSeq = nextSeq_;
  for (;;) {
    auto it = tasks_.end();
    for (auto t = tasks_.begin(); t != tasks_.end(); ++t) {
      if (t->due > now_ + 1e-9 || t->seq >= limitSeq) continue;
      if (it == tasks_.end() || t->due < it->due || (t->due == it->due && t->seq < it->seq)) it = t;
    }
    if (it == tasks_.end()) return;
    std::function<void()> fn;
    if (it->period > 0) {
      fn = it->fn;
      it->due += it->period;
    } else {
      fn = std::move(it->fn);
      tasks_.erase(it);
    }
    fn();
  }
}

}  // namespace farmisle
