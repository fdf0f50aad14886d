#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TypeSlot.h"

// Records travel here keyed by their type: a listener registers for a record type and is
// called with each record triggered for that type until it unregisters. The listeners belong
// to the running engine (each game in the process has its own bus); with no engine running
// nothing registers and nothing is delivered.
class EventBus {
 public:
  template <class T>
  static void Register(const void* listener, std::function<void(const T&)> fn) {
    auto* list = listeners<T>(true);
    if (!list) return;
    for (auto& e : *list)
      if (e->listener == listener) return;
    list->push_back(std::make_shared<Entry>(
        Entry{listener, [fn](const void* r) { fn(*static_cast<const T*>(r)); }, true}));
  }
  template <class T>
  static void Unregister(const void* listener) {
    auto* list = listeners<T>(false);
    if (!list) return;
    std::erase_if(*list, [&](auto& e) {
      if (e->listener != listener) return false;
      e->alive = false;
      return true;
    });
  }
  template <class T>
  static void Trigger(const T& record) {
    auto* list = listeners<T>(false);
    if (!list || list->empty()) return;
    auto snapshot = *list;  // a listener may register or unregister
    for (auto& e : snapshot)
      if (e->alive) e->fn(&record);
  }
  template <class T>
  static size_t ListenerCount() {
    auto* list = listeners<T>(false);
    return list ? list->size() : 0;
  }

 private:
  struct Entry {
    const void* listener;
    std::function<void(const void*)> fn;
    bool alive;
  };
  using List = std::vector<std::shared_ptr<Entry>>;
  // The running engine's listeners of records of type T (one engine service per type).
  template <class T>
  struct Listeners {
    List list;
  };
  template <class T>
  static List* listeners(bool make) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    if (make) return &e->service<Listeners<T>>().list;
    auto* l = e->findService<Listeners<T>>();
    return l ? &l->list : nullptr;
  }
};
