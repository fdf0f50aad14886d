/*
 * Works out a jump from a launch speed and a gravity and hands it to the hero's mover. The whole
 * flight lasts the distance over the forward speed, and the fall is what the rise leaves of it.
 * With no hero both times still come out, from preview values, but triggering plays only the
 * effect.
 */
#include "track/Jumper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "player/PlayerController.h"
#include "player/PlayerMover.h"

namespace {
// The hero's usual gravity, for previews without a hero.
constexpr float kPreviewGravityY = -49.05f;

PlayerMover* heroMover() {
  auto* pc = PlayerController::Instance();
  return pc ? pc->PlayerMover() : nullptr;
}
}  // namespace

void Jumper::reflect(engine::FieldIO& io) {
  engine::field(io, "v0y", v0y);
  engine::field(io, "changingGravity", changingGravity);
  engine::field(io, "customGravity", customGravity);
  engine::field(io, "contactPointXPos", contactPointXPos);
  engine::field(io, "changingSpeed", changingSpeed);
  engine::field(io, "newMSRatio", newMSRatio);
  engine::field(io, "affectDuration", affectDuration);
  engine::field(io, "changingLane", changingLane);
  engine::field(io, "targetLane", targetLane);
  engine::field(io, "onStartJumpingVfx", onStartJumpingVfx);
  engine::field(io, "isPreviewMS", isPreviewMS);
  engine::field(io, "previewMS", previewMS);
}

float Jumper::RisingTime() const {
  float g = customGravity;
  if (!changingGravity) {
    auto* mover = heroMover();
    g = mover ? mover->originCustomGravity.y : kPreviewGravityY;
  }
  // Gravity is negative, so the sign change makes the time positive: the defaults give 10 / 20 =
  // 0.5 s.
  return v0y / -g;
}

float Jumper::FallingTime() const {
  auto* mover = heroMover();
  const float v = mover ? mover->CurrentMovementSpeed() : previewMS;
  // With the defaults and no hero this is 12 / 15 - 0.5 = 0.3 s.
  return contactPointXPos / v - RisingTime();
}

void Jumper::OnJumpingTriggering() {
  if (auto* vfx = onStartJumpingVfx.get()) {
    vfx->gameObject().setActive(true);
    vfx->play();
  }
  auto* mover = heroMover();
  if (!mover) return;
  if (changingSpeed) mover->ChangeMovementSpeed(newMSRatio, affectDuration, true);
  const float rising = RisingTime();
  const float falling = FallingTime();
  mover->OnTryingToJump(v0y, changingGravity, changingGravity ? customGravity : 0.f, rising,
                        falling);
  // The rise cancels out of the sum, so the lane change takes contactPointXPos over the speed, 0.8
  // s in that example.
  if (changingLane) mover->ChangeLaneByForced(targetLane, rising + falling);
}
