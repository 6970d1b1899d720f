// The frame clock and timed sequences. A sequence waits game time and belongs to an owner;
// cancelling the owner cancels its sequences, so none runs on a dead object.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace farmisle {

class Behaviour;

struct TaskHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Scheduler {
 public:
  double now() const { return now_; }
  uint64_t frameCount() const { return frames_; }

  TaskHandle after(double seconds, std::function<void()> fn, const void* owner = nullptr);
  TaskHandle every(double seconds, std::function<void()> fn, const void* owner = nullptr);
  void cancel(TaskHandle h);
  void cancelOwner(const void* owner);
  bool pending(TaskHandle h) const;
  size_t size() const { return tasks_.size(); }
  // Entries in the due queue, cancelled ones not yet dropped included.
  size_t heapEntries() const { return heap_.size(); }

  // Advances the clock and runs every sequence that has come due, in due order. Sequences
  // scheduled while running wait at least until the next frame.
  void advance(double dt);

 private:
  struct Task {
    double due;
    double period;  // 0 for one-shot
    std::function<void()> fn;
    const void* owner;
    uint64_t seq;
  };
  // One entry per arming of a task; an entry whose task is gone or was re-armed is skipped.
  struct Due {
    double due;
    uint64_t seq;
    uint64_t id;
  };
  struct Later {
    bool operator()(const Due& a, const Due& b) const { return a.due > b.due || (a.due == b.due && a.seq > b.seq); }
  };
  TaskHandle add(double due, double period, std::function<void()> fn, const void* owner);
  void forget(uint64_t id, const void* owner);
  void compact();

  double now_ = 0;
  uint64_t frames_ = 0;
  uint64_t nextId_ = 1;
  uint64_t nextSeq_ = 0;
  std::unordered_map<uint64_t, Task> tasks_;
  std::unordered_map<const void*, std::unordered_set<uint64_t>> byOwner_;
  std::vector<Due> heap_;  // a min-heap on (due, seq) under Later
};

}  // namespace farmisle
