#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components one per-frame call (fixedUpdate, update or lateUpdate) goes to, kept in
// registration order, which is the order the frame loop calls them in.
//
// A pass walks the list by position and calls the components registered before it began.
// Components may join or leave during a pass: one that leaves turns into a hole at once (it is
// not called any more); one that joins is placed by its registration order and is called in
// this pass if that comes after the component being called (as a loop over every component
// would). Holes are compacted after the frame.
class FramePhaseList {
 public:
  void join(Component& c, std::uint64_t order) {
    auto it = find(order);
    if (it != entries_.end() && it->order == order) {
      if (!it->component) --holes_;
      it->component = &c;
      return;
    }
    const auto at = std::size_t(it - entries_.begin());
    entries_.insert(it, Entry{order, &c});
    if (running_ && at <= cursor_) ++cursor_;
  }

  void leave(std::uint64_t order) {
    auto it = find(order);
    if (it == entries_.end() || it->order != order || !it->component) return;
    it->component = nullptr;
    ++holes_;
  }

  // Calls f for every listed component registered before `before`.
  template <class F>
  void run(std::uint64_t before, F&& f) {
    running_ = true;
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_) {
      const Entry e = entries_[cursor_];  // a call may insert, moving the entries
      if (e.order >= before) break;
      if (e.component) f(*e.component);
    }
    running_ = false;
  }

  void compact() {
    if (holes_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.component; });
    holes_ = 0;
  }

  std::size_t size() const { return entries_.size() - holes_; }

 private:
  struct Entry {
    std::uint64_t order;
    Component* component;  // none: a hole left during a pass
  };
  std::vector<Entry>::iterator find(std::uint64_t order) {
    return std::lower_bound(entries_.begin(), entries_.end(), order,
                            [](const Entry& e, std::uint64_t o) { return e.order < o; });
  }

  std::vector<Entry> entries_;
  std::size_t holes_ = 0;
  std::size_t cursor_ = 0;
  bool running_ = false;
};

}  // namespace engine
