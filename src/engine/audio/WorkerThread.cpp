/*
 * Runs posted jobs one after another on a thread of its own. One mutex guards the queue and both
 * flags, and it is released while a job runs, so post never waits for a job to finish.
 */
#include "engine/audio/WorkerThread.h"

namespace engine::audio {

WorkerThread::WorkerThread(std::function<void()> atExit)
    : atExit_(std::move(atExit)), thread_([this] { run(); }) {}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void WorkerThread::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerThread::waitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void WorkerThread::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) break;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // Set before the lock is released: the queue can be empty while the last job still runs, and
    // waitIdle must not return then.
    busy_ = true;
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  busy_ = false;
  idle_.notify_all();
  lock.unlock();
  if (atExit_) atExit_();
}

}  // namespace engine::audio
