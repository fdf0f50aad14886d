/*
 * Keeps the engine-wide list of flight targets, pairing each raw target pointer with a reference
 * to its owner that is tested before the pointer is handed out.
 */
#include "ui/boxes/HomingTargets.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace Runner::Core::UI {

HomingTargets& HomingTargets::of(engine::Engine& engine) { return engine.service<HomingTargets>(); }

// Adding a target again keeps its first entry and its place in the order.
void HomingTargets::add(engine::Component& owner, IItemHoming& target) {
  for (auto& e : entries_)
    if (e.target == &target) return;
  entries_.push_back({owner.ref(), &target});
}

void HomingTargets::remove(const IItemHoming& target) {
  std::erase_if(entries_, [&](const Entry& e) { return e.target == &target; });
}

// Entries with a dead owner are skipped here but stay listed until removed.
std::vector<IItemHoming*> HomingTargets::targets() const {
  std::vector<IItemHoming*> out;
  for (auto& e : entries_)
    if (e.owner) out.push_back(e.target);
  return out;
}

IItemHoming* HomingTargets::findFor(const BaseItem* item) const {
  if (!item) return nullptr;
  for (auto& e : entries_) {
    if (!e.owner) continue;
    auto main = e.target->MainItem();
    if (main.get() == item) return e.target;
  }
  return nullptr;
}

}  // namespace Runner::Core::UI
