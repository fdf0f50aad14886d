/*
 * Turns trigger contacts into calls on the pick-up: start finds the component behind the interface
 * and keeps a reference to it, and each contact casts that reference back to the interface and
 * chooses by tag.
 */
#include "track/CollectibleTriggerer.h"

#include "core/Utilities.h"
#include "engine/core/Reflect.h"
#include "engine/physics_scene/Collider.h"

void CollectibleTriggerer::reflect(engine::FieldIO& io) {
  engine::field(io, "collectibleController", collectibleController);
}

ICollectibleTriggerable* CollectibleTriggerer::CollectibleTriggerable() const {
  return dynamic_cast<ICollectibleTriggerable*>(collectible_.get());
}

void CollectibleTriggerer::start() {
  auto* found = FindTriggerable<ICollectibleTriggerable>(collectibleController.get());
  // The reference holds a component, not an interface, hence this cast and the reverse one in
  // CollectibleTriggerable. If nothing is found it stays empty and contacts do nothing.
  if (auto* c = dynamic_cast<engine::Component*>(found)) collectible_ = c->ref();
}

void CollectibleTriggerer::onTriggerEnter(engine::Collider& other) {
  auto* target = CollectibleTriggerable();
  if (!target) return;
  auto& g = other.gameObject();
  if (g.compareTag(Utilities::PLAYER_COLLECTING_BOX_TAG))
    target->OnBeingAttracted();
  else if (g.compareTag(Utilities::PLAYER_TAG) || g.compareTag(Utilities::ENDGAME_BOSS_SHELL_TAG))
    target->OnBeingCollected(g.transform().position());
}
