#pragma once
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeSlot.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
struct PeerEntry {
  std::weak_ptr<Component> owner;
  void* peer;  // the owner as the interface it registered under
};
bool peerOwnerAlive(const PeerEntry& e);
}  // namespace detail

// A peer found by interface. It reads as none once the peer has left (it was disabled) or was
// destroyed, so a holder never calls a component that is gone.
template <class I>
class PeerRef {
 public:
  PeerRef() = default;
  I* get() const {
    auto e = entry_.lock();
    return e && detail::peerOwnerAlive(*e) ? static_cast<I*>(e->peer) : nullptr;
  }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  // The component that registered, or none once it has left.
  Component* owner() const {
    auto e = entry_.lock();
    return e && detail::peerOwnerAlive(*e) ? e->owner.lock().get() : nullptr;
  }

 private:
  friend class ScenePeers;
  explicit PeerRef(std::weak_ptr<detail::PeerEntry> e) : entry_(std::move(e)) {}
  std::weak_ptr<detail::PeerEntry> entry_;
};

// What one scene keeps by type, each an array index away (see TypeSlot.h):
//  - its scene-local singletons: one instance per class, set when the instance is created; the
//    most recent one wins, and it reads as none once destroyed (see findSceneInstance);
//  - its peers: components that registered under an interface while enabled (see joinPeers);
//    the most recent registration that is still there is the one found.
class ScenePeers {
 public:
  template <class T>
  void setInstance(T& instance) {
    const std::size_t slot = typeSlot<T>();
    if (slot >= instances_.size()) instances_.resize(slot + 1);
    instances_[slot] = instance.template ref<Component>();
  }
  template <class T>
  T* instance() const {
    const std::size_t slot = typeSlot<T>();
    return slot < instances_.size() ? static_cast<T*>(instances_[slot].get()) : nullptr;
  }

  // Registers c under the interface I (once; again after a removal).
  template <class I, class C>
  void add(C& c) {
    static_assert(std::is_base_of_v<I, C> && std::is_base_of_v<Component, C>);
    addEntry(typeSlot<I>(), c, static_cast<void*>(static_cast<I*>(&c)));
  }
  template <class I, class C>
  void remove(C& c) {
    static_assert(std::is_base_of_v<I, C>);
    removeEntry(typeSlot<I>(), static_cast<void*>(static_cast<I*>(&c)));
  }
  // The peer registered last under I that is still there, or a reference reading as none.
  template <class I>
  PeerRef<I> find() const {
    return PeerRef<I>(findEntry(typeSlot<I>()));
  }

  // Hands the registrations of the objects under root to another scene (root moves there).
  void moveTree(const GameObject& root, ScenePeers& to);

 private:
  using Entries = std::vector<std::shared_ptr<detail::PeerEntry>>;
  void addEntry(std::size_t slot, Component& owner, void* peer);
  void removeEntry(std::size_t slot, void* peer);
  std::weak_ptr<detail::PeerEntry> findEntry(std::size_t slot) const;

  std::vector<Ref<Component>> instances_;  // by type slot
  std::vector<Entries> peers_;             // by interface slot
};

}  // namespace engine
