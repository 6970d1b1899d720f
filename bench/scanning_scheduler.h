// The scheduler as it was: one list, scanned whole for the earliest due task each time one
// runs and for each cancel. Kept as the model the scheduler's test compares against and as
// the figure the benchmarks set the scheduler beside.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scheduler.h"

namespace farmisle::bench {

class ScanningScheduler {
 public:
  TaskHandle after(double s, std::function<void()> fn, const void* owner) {
    tasks_.push_back({nextId_, now_ + std::max(0.0, s), 0, std::move(fn), owner, nextSeq_++});
    return {nextId_++};
  }
  TaskHandle every(double s, std::function<void()> fn, const void* owner) {
    double p = std::max(1e-6, s);
    tasks_.push_back({nextId_, now_ + p, p, std::move(fn), owner, nextSeq_++});
    return {nextId_++};
  }
  void cancel(TaskHandle h) {
    std::erase_if(tasks_, [&](const Task& t) { return t.id == h.id; });
  }
  void cancelOwner(const void* o) {
    std::erase_if(tasks_, [&](const Task& t) { return t.owner == o; });
  }
  bool pending(TaskHandle h) const {
    return std::any_of(tasks_.begin(), tasks_.end(), [&](const Task& t) { return t.id == h.id; });
  }
  size_t size() const { return tasks_.size(); }
  void advance(double dt) {
    now_ += dt;
    const uint64_t limit = nextSeq_;
    for (;;) {
      auto it = tasks_.end();
      for (auto t = tasks_.begin(); t != tasks_.end(); ++t) {
        if (t->due > now_ + 1e-9 || t->seq >= limit) continue;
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

 private:
  struct Task {
    uint64_t id;
    double due, period;
    std::function<void()> fn;
    const void* owner;
    uint64_t seq;
  };
  double now_ = 0;
  uint64_t nextId_ = 1, nextSeq_ = 0;
  std::vector<Task> tasks_;
};

}  // namespace farmisle::bench
