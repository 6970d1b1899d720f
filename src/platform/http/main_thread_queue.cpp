/*
 * A list of tasks behind one mutex, swapped out whole so that no task runs or is destroyed under
 * the lock.
 */
#include "platform/http/main_thread_queue.h"

namespace farmisle {

void MainThreadQueue::post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

size_t MainThreadQueue::drain() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // A task may post again without deadlocking on the mutex.
    due.swap(tasks_);
  }
  for (auto& t : due)
    if (t) t();
  return due.size();
}

void MainThreadQueue::clear() {
  // Declared before the lock, so it is destroyed after the unlock.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(tasks_);
}

bool MainThreadQueue::empty() const {
  std::lock_guard lock(mutex_);
  return tasks_.empty();
}

}  // namespace farmisle
