#pragma once
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

// Who listens: an owner object and the method bound to it. Adding the same pair twice has
// no effect and removing it takes exactly that registration away.
struct ListenerKey {
  const void* owner = nullptr;
  std::array<unsigned char, 24> method{};
  int signature = 0;
  bool operator==(const ListenerKey& o) const {
    return owner == o.owner && signature == o.signature && method == o.method;
  }
  template <class M>
  static ListenerKey of(const void* owner, M m, int signature) {
    static_assert(sizeof(M) <= sizeof(std::array<unsigned char, 24>));
    ListenerKey k;
    k.owner = owner;
    std::memcpy(k.method.data(), &m, sizeof(M));
    k.signature = signature;
    return k;
  }
};

// The listener list of a channel or variable. Raising calls the most recently added first;
// a listener removed during a raise is not called afterwards; a listener whose component was
// destroyed without removing itself is skipped and dropped.
template <class... Args>
class Listeners {
 public:
  using Fn = std::function<void(Args...)>;

  void add(const ListenerKey& key, Fn fn, std::weak_ptr<const engine::Component> life = {},
           bool hasLife = false) {
    for (auto& e : entries_)
      if (e->key == key) return;
    entries_.push_back(
        std::make_shared<Entry>(Entry{key, std::move(fn), std::move(life), hasLife, true}));
  }
  void remove(const ListenerKey& key) {
    auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e->key == key; });
    if (it == entries_.end()) return;
    (*it)->alive = false;
    entries_.erase(it);
  }
  void clear() {
    for (auto& e : entries_) e->alive = false;
    entries_.clear();
  }
  void raise(Args... args) {
    auto snapshot = entries_;  // listeners may add or remove listeners while we call them
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
      Entry& e = **it;
      if (!e.alive) continue;
      if (e.hasLife) {
        auto c = e.life.lock();
        if (!c || c->isDestroyed()) {
          remove(e.key);
          continue;
        }
      }
      e.fn(args...);
    }
  }
  size_t count() const { return entries_.size(); }
  bool contains(const ListenerKey& key) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return e->key == key; });
  }

  // Binds a member function of obj; components are watched so a dead one is never called.
  template <class C, class M>
  void addMember(C* obj, M method, Fn fn, int signature) {
    auto key = ListenerKey::of(obj, method, signature);
    if constexpr (std::is_base_of_v<engine::Component, C>)
      add(key, std::move(fn),
          std::static_pointer_cast<const engine::Component>(obj->shared_from_this()), true);
    else
      add(key, std::move(fn));
  }

 private:
  struct Entry {
    ListenerKey key;
    Fn fn;
    std::weak_ptr<const engine::Component> life;
    bool hasLife;
    bool alive;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
};
