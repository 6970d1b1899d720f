#include "platform/store/writer_thread.h"

#include <pthread.h>
#include <sched.h>

#include <system_error>
#include <utility>

namespace farmisle {

std::unique_ptr<WriterThread> WriterThread::start() {
  std::unique_ptr<WriterThread> writer(new WriterThread());
  try {
    writer->thread_ = std::thread([w = writer.get()] { w->loop(); });
  } catch (const std::system_error&) {
    return nullptr;
  }
  return writer;
}

WriterThread::~WriterThread() {
  {
    std::unique_lock lock(mutex_);
    held_ = false;
    wake_.notify_one();
    idle_.wait(lock, [this] { return !busy_; });
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void WriterThread::run(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    busy_ = true;
  }
  wake_.notify_one();
}

bool WriterThread::busy() {
  std::lock_guard lock(mutex_);
  return busy_;
}

void WriterThread::wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !busy_; });
}

void WriterThread::hold(bool held) {
  {
    std::lock_guard lock(mutex_);
    held_ = held;
  }
  wake_.notify_one();
}

void WriterThread::loop() {
#ifdef SCHED_BATCH
  // Woken by the frame, the writer must not take the frame's processor from it (on a busy
  // machine the frame would then wait for the whole transaction): a batch thread never
  // preempts the thread that woke it, and still gets its fair share.
  sched_param batch{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || (job_ && !held_); });
    if (stopping_) return;
    std::function<void()> job = std::move(job_);
    job_ = nullptr;
    lock.unlock();
    job();
    job = nullptr;  // what the job holds goes with it, on this thread
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

}  // namespace farmisle
