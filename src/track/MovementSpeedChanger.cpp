/*
 * Turns contacts with the zone into speed changes on the hero's mover. Entering applies the ratio,
 * for a set time or until he leaves; leaving an area zone applies a ratio of 1. Colliders without
 * the player tag, or a missing player controller, change nothing.
 */
#include "track/MovementSpeedChanger.h"

#include "core/Utilities.h"
#include "engine/core/Reflect.h"
#include "engine/physics_scene/Collider.h"
#include "player/PlayerController.h"
#include "player/PlayerMover.h"

namespace {
// Passed in place of a duration when the change has no time limit of its own.
constexpr float kNoTimedReturn = -100.f;

PlayerMover* heroMoverIfHero(engine::Collider& other) {
  if (!other.gameObject().compareTag(Utilities::PLAYER_TAG)) return nullptr;
  auto* pc = PlayerController::Instance();
  return pc ? pc->PlayerMover() : nullptr;
}
}  // namespace

void MovementSpeedChanger::reflect(engine::FieldIO& io) {
  engine::field(io, "newMovementSpeedRatio", newMovementSpeedRatio);
  engine::field(io, "areaEffect", areaEffect);
  engine::field(io, "affectDuration", affectDuration);
}

void MovementSpeedChanger::OnTriggerEnterAlert(engine::Collider& other) {
  if (auto* mover = heroMoverIfHero(other))
    mover->ChangeMovementSpeed(newMovementSpeedRatio, areaEffect ? kNoTimedReturn : affectDuration,
                               true);
}

void MovementSpeedChanger::OnTriggerExitAlert(engine::Collider& other) {
  if (!areaEffect) return;  // a timed change runs out on its own
  // Ratios are taken from the base speed, so 1 restores it without the old speed being stored.
  if (auto* mover = heroMoverIfHero(other)) mover->ChangeMovementSpeed(1.f, kNoTimedReturn, true);
}
