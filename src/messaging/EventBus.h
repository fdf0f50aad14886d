#pragma once
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

// Records travel here keyed by their type: a listener registers for a record type and is
// called with each record triggered for that type until it unregisters.
class EventBus {
 public:
  template <class T>
  static void Register(const void* listener, std::function<void(const T&)> fn) {
    auto& list = listeners()[std::type_index(typeid(T))];
    for (auto& e : list)
      if (e->listener == listener) return;
    list.push_back(std::make_shared<Entry>(
        Entry{listener, [fn](const void* r) { fn(*static_cast<const T*>(r)); }, true}));
  }
  template <class T>
  static void Unregister(const void* listener) {
    auto& list = listeners()[std::type_index(typeid(T))];
    std::erase_if(list, [&](auto& e) {
      if (e->listener != listener) return false;
      e->alive = false;
      return true;
    });
  }
  template <class T>
  static void Trigger(const T& record) {
    auto it = listeners().find(std::type_index(typeid(T)));
    if (it == listeners().end()) return;
    auto snapshot = it->second;
    for (auto& e : snapshot)
      if (e->alive) e->fn(&record);
  }
  template <class T>
  static size_t ListenerCount() {
    auto it = listeners().find(std::type_index(typeid(T)));
    return it == listeners().end() ? 0 : it->second.size();
  }

 private:
  struct Entry {
    const void* listener;
    std::function<void(const void*)> fn;
    bool alive;
  };
  static std::map<std::type_index, std::vector<std::shared_ptr<Entry>>>& listeners() {
    static std::map<std::type_index, std::vector<std::shared_ptr<Entry>>> l;
    return l;
  }
};
