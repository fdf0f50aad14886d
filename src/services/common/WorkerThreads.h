#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Runner::Services {

// The worker threads of one outside service. Each runs one job; finished ones are joined when
// the next job starts, and the destructor waits for the rest (the jobs are bounded by their own
// deadlines). A service released on one of its own workers lets that worker finish on its own
// instead of waiting for itself.
class WorkerThreads {
 public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads() {
    std::vector<Worker> workers;
    {
      std::lock_guard lock(mutex_);
      workers.swap(workers_);
    }
    for (auto& w : workers) {
      if (w.thread.get_id() == std::this_thread::get_id())
        w.thread.detach();
      else if (w.thread.joinable())
        w.thread.join();
    }
  }

  void run(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (it->done->load() && it->thread.get_id() != std::this_thread::get_id()) {
        it->thread.join();
        it = workers_.erase(it);
      } else {
        ++it;
      }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread([job = std::move(job), done] {
                          job();
                          done->store(true);
                        }),
                        done});
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex mutex_;
  std::vector<Worker> workers_;
};

}  // namespace Runner::Services
