/*
 * Lets only the hero's body through and passes a hammer contact on to the matching operation of
 * its controller.
 */
#include "track/HazardTriggerers.h"

#include "core/Utilities.h"
#include "engine/physics_scene/Collider.h"

bool IsHeroBody(const engine::Collider& other) {
  return other.gameObject().compareTag(Utilities::PLAYER_TAG);
}

void HammerTriggerer::reflect(engine::FieldIO& io) {
  engine::field(io, "hammerController", hammerController);
  engine::field(io, "bodyCollider", bodyCollider);
  engine::field(io, "headCollider", headCollider);
}

void HammerTriggerer::onTriggerEnter(engine::Collider& other) {
  if (!IsHeroBody(other)) return;
  auto* hammer = FindTriggerable<IHammerTriggerable>(hammerController.get());
  if (!hammer) return;
  // The flags say which part this volume stands for, so the hammer learns where it was touched
  // without examining the collider.
  if (bodyCollider)
    hammer->OnPlayerCollidedWithBody();
  else if (headCollider)
    hammer->OnPlayerCollidedWithHead();
}
