#include "platform/scheduler.h"

#include <algorithm>

namespace farmisle {

TaskHandle Scheduler::add(double due, double period, std::function<void()> fn, const void* owner) {
  uint64_t id = nextId_++;
  uint64_t seq = nextSeq_++;
  tasks_.emplace(id, Task{due, period, std::move(fn), owner, seq});
  if (owner) byOwner_[owner].insert(id);
  heap_.push_back({due, seq, id});
  std::push_heap(heap_.begin(), heap_.end(), Later{});
  return {id};
}

TaskHandle Scheduler::after(double seconds, std::function<void()> fn, const void* owner) {
  return add(now_ + std::max(0.0, seconds), 0, std::move(fn), owner);
}

TaskHandle Scheduler::every(double seconds, std::function<void()> fn, const void* owner) {
  double period = std::max(1e-6, seconds);
  return add(now_ + period, period, std::move(fn), owner);
}

void Scheduler::forget(uint64_t id, const void* owner) {
  tasks_.erase(id);
  if (!owner) return;
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  it->second.erase(id);
  if (it->second.empty()) byOwner_.erase(it);
}

// Cancelling leaves the task's heap entry behind, skipped when it comes up; the heap is
// rebuilt once such entries outnumber the live ones.
void Scheduler::cancel(TaskHandle h) {
  auto it = tasks_.find(h.id);
  if (it == tasks_.end()) return;
  forget(h.id, it->second.owner);
  compact();
}

void Scheduler::cancelOwner(const void* owner) {
  if (!owner) return;
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  for (uint64_t id : it->second) tasks_.erase(id);
  byOwner_.erase(it);
  compact();
}

void Scheduler::compact() {
  if (heap_.size() < 64 || heap_.size() < 2 * tasks_.size()) return;
  std::erase_if(heap_, [&](const Due& d) {
    auto it = tasks_.find(d.id);
    return it == tasks_.end() || it->second.due != d.due;
  });
  std::make_heap(heap_.begin(), heap_.end(), Later{});
}

bool Scheduler::pending(TaskHandle h) const { return tasks_.contains(h.id); }

// Takes the earliest due task each time, so tasks cancelled or added by another task's
// function are seen at once; new tasks are due no earlier than now, so each task runs at
// most once per call unless it is periodic with a period shorter than the frame.
void Scheduler::advance(double dt) {
  now_ += dt;
  ++frames_;
  const uint64_t limitSeq = nextSeq_;
  // Entries of tasks made during this call wait here for the next one.
  std::vector<Due> later;
  while (!heap_.empty() && heap_.front().due <= now_ + 1e-9) {
    Due d = heap_.front();
    std::pop_heap(heap_.begin(), heap_.end(), Later{});
    heap_.pop_back();
    auto it = tasks_.find(d.id);
    if (it == tasks_.end() || it->second.due != d.due) continue;  // cancelled or re-armed
    if (d.seq >= limitSeq) {
      later.push_back(d);
      continue;
    }
    Task& t = it->second;
    if (t.period > 0) {
      t.due += t.period;
      heap_.push_back({t.due, t.seq, d.id});
      std::push_heap(heap_.begin(), heap_.end(), Later{});
      // The function may cancel its own task, so it is held here while it runs.
      std::function<void()> fn = std::move(t.fn);
      fn();
      if (auto again = tasks_.find(d.id); again != tasks_.end()) again->second.fn = std::move(fn);
    } else {
      std::function<void()> fn = std::move(t.fn);
      forget(d.id, t.owner);
      fn();
    }
  }
  for (const Due& d : later) {
    heap_.push_back(d);
    std::push_heap(heap_.begin(), heap_.end(), Later{});
  }
}

}  // namespace farmisle
