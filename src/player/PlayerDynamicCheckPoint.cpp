/*
 * Links a trigger volume to its checkpoint once at start, then reports that checkpoint to the
 * player controller when a collider with the player's tag enters.
 */
#include "player/PlayerDynamicCheckPoint.h"

#include "core/Utilities.h"
#include "engine/physics_scene/Collider.h"
#include "player/PlayerController.h"

void DynamicCheckpointCollider::start() {
  auto* parent = transform().parent();
  auto* cp = parent ? parent->gameObject().getComponent<PlayerDynamicCheckPoint>() : nullptr;
  // Its own object is tried only when the parent gives no checkpoint.
  if (!cp) cp = getComponent<PlayerDynamicCheckPoint>();
  if (cp) checkPoint = cp->ref<PlayerDynamicCheckPoint>();
}

void DynamicCheckpointCollider::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(Utilities::PLAYER_TAG)) return;
  auto* pc = PlayerController::Instance();
  if (auto* cp = checkPoint.get(); pc && cp) pc->GotCheckPoint(*cp);
}
