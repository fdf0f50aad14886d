/*
 * Keeps, for each type slot, the components registered under an interface, and moves registrations
 * between scenes. Registering appends and lookup walks backwards, so the newest entry with a live
 * owner wins. Holders get weak pointers to the shared entries, so removing an entry blanks them
 * while moving one does not.
 */
#include "engine/core/ScenePeers.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
bool peerOwnerAlive(const PeerEntry& e) {
  auto owner = e.owner.lock();
  return owner && !owner->isDestroyed();
}
}  // namespace detail

void ScenePeers::addEntry(std::size_t slot, Component& owner, void* peer) {
  if (slot >= peers_.size()) peers_.resize(slot + 1);
  auto& list = peers_[slot];
  // Entries of gone owners are purged first, so one left with the same address can't pass for a
  // duplicate of the new peer.
  std::erase_if(list, [](const auto& e) { return !detail::peerOwnerAlive(*e); });
  for (const auto& e : list)
    if (e->peer == peer) return;
  list.push_back(
      std::make_shared<detail::PeerEntry>(detail::PeerEntry{owner.weak_from_this(), peer}));
}

void ScenePeers::removeEntry(std::size_t slot, void* peer) {
  if (slot >= peers_.size()) return;
  // Dropping the entry is what makes every PeerRef to it read as none.
  std::erase_if(peers_[slot], [peer](const auto& e) { return e->peer == peer; });
}

std::weak_ptr<detail::PeerEntry> ScenePeers::findEntry(std::size_t slot) const {
  if (slot >= peers_.size()) return {};
  const auto& list = peers_[slot];
  // With A, B and C registered in that order and C since destroyed, this yields B.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (detail::peerOwnerAlive(**it)) return *it;
  return {};
}

void ScenePeers::moveTree(const GameObject& root, ScenePeers& to) {
  auto under = [&root](const detail::PeerEntry& e) {
    auto owner = e.owner.lock();
    if (!owner) return false;
    for (const Transform* t = &owner->transform(); t; t = t->parent())
      if (&t->gameObject() == &root) return true;
    return false;
  };
  for (std::size_t slot = 0; slot < peers_.size(); ++slot) {
    auto& list = peers_[slot];
    for (auto& e : list)
      if (under(*e)) {
        if (slot >= to.peers_.size()) to.peers_.resize(slot + 1);
        // The entry itself moves, not a copy, so references found before the move still resolve.
        to.peers_[slot].push_back(std::move(e));
      }
    // Moved entries are left null; erasing them waits until the loop over the list is done.
    std::erase_if(list, [](const auto& e) { return !e; });
  }
  for (std::size_t slot = 0; slot < instances_.size(); ++slot) {
    Component* c = instances_[slot].get();
    if (!c) continue;
    bool inTree = false;
    for (const Transform* t = &c->transform(); t && !inTree; t = t->parent())
      inTree = &t->gameObject() == &root;
    if (!inTree) continue;
    if (slot >= to.instances_.size()) to.instances_.resize(slot + 1);
    to.instances_[slot] = instances_[slot];
    instances_[slot].reset();
  }
}

}  // namespace engine
