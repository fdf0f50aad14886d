#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::audio {

// One background thread that runs jobs in the order they were posted. Jobs must not touch the
// main thread's state; they hand their results over through something they lock themselves.
// The destructor drops the jobs not yet started, lets the running one end and joins.
class WorkerThread {
 public:
  // atExit runs on the thread as it ends (to free what libraries keep per thread).
  explicit WorkerThread(std::function<void()> atExit = {});
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void post(std::function<void()> job);
  // Blocks until every job posted so far has run (tests, tools, benchmarks).
  void waitIdle();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::function<void()> atExit_;
  std::thread thread_;  // last: starts once the rest is built
};

}  // namespace engine::audio
