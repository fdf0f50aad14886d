#pragma once
#include <spdlog/spdlog.h>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

// A list of listeners invoked in the order they were added (a button's onClick, a toggle's
// onValueChanged...). Listeners may add or remove listeners, or destroy the sender, while the
// event runs: removed ones are not called any more, added ones wait for the next invoke.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  int addListener(Listener fn) {
    auto e = std::make_shared<Entry>();
    e->id = nextId_++;
    e->fn = std::move(fn);
    entries_.push_back(std::move(e));
    return entries_.back()->id;
  }
  void removeListener(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->alive = false;
        entries_.erase(it);
        return;
      }
  }
  void removeAllListeners() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
  }
  size_t listenerCount() const { return entries_.size(); }

  // A listener that throws is logged and skipped; the others still run.
  void invoke(Args... args) const {
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (!e->alive) continue;
      try {
        e->fn(args...);
      } catch (const std::exception& x) {
        spdlog::error("UI event listener failed: {}", x.what());
      }
    }
  }

 private:
  struct Entry {
    int id = 0;
    Listener fn;
    bool alive = true;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace engine::ui
