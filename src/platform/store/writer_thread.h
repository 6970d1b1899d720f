// Runs the save's transactions off the frame: one job at a time on a thread of its own. The
// frame hands a job over and goes on; it can ask whether the last one has finished, or wait
// for it. Whatever a job touches belongs to the thread from run() until busy() is false again
// (the lock taken by busy() and wait() makes the job's work visible to the caller).
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace farmisle {

class WriterThread {
 public:
  // nullptr when the system cannot start another thread.
  static std::unique_ptr<WriterThread> start();

  // Waits for the job under way, then stops the thread.
  ~WriterThread();
  WriterThread(const WriterThread&) = delete;
  WriterThread& operator=(const WriterThread&) = delete;

  // Hands `job` to the thread; the last one must have finished (!busy()). Never waits.
  void run(std::function<void()> job);
  // The job handed over last has not finished yet.
  bool busy();
  // Returns once the job handed over last has finished.
  void wait();
  // For tests: while held, a job handed over waits before it starts, as a slow one would.
  void hold(bool held);

 private:
  WriterThread() = default;
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;  // a job or the stop, for the thread
  std::condition_variable idle_;  // the job finished, for wait()
  std::function<void()> job_;     // guarded by mutex_
  bool busy_ = false;             // guarded by mutex_
  bool held_ = false;             // guarded by mutex_
  bool stopping_ = false;         // guarded by mutex_
  std::thread thread_;
};

}  // namespace farmisle
