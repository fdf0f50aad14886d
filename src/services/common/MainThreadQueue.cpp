/*
 * Hands work from any thread to the main thread: post() appends to the shared inbox under its
 * lock, and the BeginFrame hook calls drain(), which runs it in posting order.
 */
#include "services/common/MainThreadQueue.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"

namespace Runner::Services {

void MainThreadQueue::Inbox::post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(work));
}

MainThreadQueue::MainThreadQueue(engine::Engine& engine) : engine_(engine) {
  hook_ = engine_.addHook(engine::FramePhase::BeginFrame, [this] { drain(); });
}

MainThreadQueue::~MainThreadQueue() {
  // Engine services go after the engine's hooks; nothing to remove then.
}

MainThreadQueue& MainThreadQueue::of(engine::Engine& engine) {
  return engine.service<MainThreadQueue>();
}

void MainThreadQueue::drain() {
  {
    std::lock_guard lock(inbox_->mutex_);
    if (inbox_->pending_.empty()) return;
    // Swapping under the lock and running outside it lets work post more without deadlocking; that
    // runs at the next drain.
    running_.swap(inbox_->pending_);
  }
  for (auto& work : running_) {
    try {
      work();
    } catch (const std::exception& e) {
      spdlog::error("ZUM main-thread continuation failed: {}", e.what());
    }
  }
  running_.clear();
}

}  // namespace Runner::Services
