#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
class Engine;
}

namespace Runner::Services {

// Work that outside services finish on their own threads and hand back to the game: posted from
// any thread, run on the main thread at the start of the next frame (before input is read).
class MainThreadQueue {
 public:
  // Posting end: safe to copy into a worker and to use after the engine is gone (what is posted
  // then is simply never run).
  class Inbox {
   public:
    void post(std::function<void()> work);

   private:
    friend class MainThreadQueue;
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
  };

  explicit MainThreadQueue(engine::Engine& engine);
  ~MainThreadQueue();
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // The engine's queue, made (and hooked into its frame) on first use.
  static MainThreadQueue& of(engine::Engine& engine);

  std::shared_ptr<Inbox> inbox() const { return inbox_; }
  void post(std::function<void()> work) { inbox_->post(std::move(work)); }
  // Runs what was posted so far (the frame hook calls it; tests may too).
  void drain();

 private:
  engine::Engine& engine_;
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  std::vector<std::function<void()>> running_;
  int hook_ = 0;
};

}  // namespace Runner::Services
