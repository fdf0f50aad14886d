/*
 * Two routes, the gate's callback and the first frame, lead to StartMotion, whose flag lets
 * BeginLoop run only once.
 */
#include "track/LoopingHazard.h"

#include "engine/tween/scene/SceneTweens.h"

void LoopingHazard::reflectLoopCommon(engine::FieldIO& io) {
  reflectBreakingParts(io);
  gate.reflect(io);
}

void LoopingHazard::awake() {
  gate.listen(this, [this] { StartMotion(); });
}

void LoopingHazard::start() {
  if (gate.StartsAtFirstFrame()) StartMotion();
}

void LoopingHazard::StartMotion() {
  if (moving_) return;
  moving_ = true;
  BeginLoop();
}

void LoopingHazard::onDestroy() {
  if (auto* moved = MovedObject()) engine::tween::killTweensOf(*moved);
  gate.unlisten(this);
}

void LoopingHazard::OnHiding() {
  // The flag stays set, so a later StartMotion does not bring the loop back.
  if (auto* moved = MovedObject()) engine::tween::killTweensOf(*moved);
}
