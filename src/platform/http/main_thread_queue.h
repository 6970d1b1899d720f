// Work handed from other threads (the network worker, an ad network) to the main thread, which
// runs it when it polls, once a frame. Posting is safe from any thread; draining is the main
// thread's.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace farmisle {

class MainThreadQueue {
 public:
  void post(std::function<void()> task);
  // Runs, in order, what was posted before the call; tasks they post wait for the next drain.
  // Returns how many ran.
  size_t drain();
  // Drops what is waiting, unrun.
  void clear();
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace farmisle
