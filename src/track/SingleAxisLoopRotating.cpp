/*
 * Spins an object endlessly about one axis, starting at the first frame or when the gate fires.
 * Both ways lead to StartRotating, which lets Turn build the loop once; the tweens live on
 * rotator, which may be another object.
 */
#include "track/SingleAxisLoopRotating.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "engine/tween/scene/SceneTweens.h"
#include "track/MotionSteps.h"

void SingleAxisLoopRotating::reflect(engine::FieldIO& io) {
  engine::field(io, "rotator", rotator);
  engine::field(io, "globalAxis", globalAxis);
  engine::field(io, "timePerRound", timePerRound);
  engine::field(io, "clockwise", clockwise);
  engine::tween::easeField(io, "easeCurve", easeCurve);
  gate.reflect(io);
}

// An empty rotator falls back to the component's own object, before start or the gate can need it.
void SingleAxisLoopRotating::awake() {
  if (!rotator) rotator = gameObject().ref();
}

void SingleAxisLoopRotating::onEnable() {
  gate.listen(this, [this] { StartRotating(); });
}

void SingleAxisLoopRotating::onDisable() { gate.unlisten(this); }

void SingleAxisLoopRotating::start() {
  if (gate.StartsAtFirstFrame()) StartRotating();
}

void SingleAxisLoopRotating::onDestroy() {
  if (auto* r = rotator.get()) engine::tween::killTweensOf(*r);
}

void SingleAxisLoopRotating::StartRotating() {
  // The gate is listened to again on each enable, so a second start must not stack another loop on
  // the same object.
  if (rotating_) return;
  rotating_ = true;
  Turn();
}

// One turn: from the orientation at its start, a whole turn about the world axis, and then
// exactly that orientation again; every turn starts from the same one.
void SingleAxisLoopRotating::Turn() {
  auto* r = rotator.get();
  const int axis = int(globalAxis);
  // The range check also protects target[axis] below, as the vector has only three components.
  if (!r || axis < 0 || axis > 2) return;
  originRotation_ = r->transform().eulerAngles();
  glm::vec3 target = originRotation_;
  // From 30 degrees, a clockwise turn aims at 390, which is the same orientation one round later.
  target[axis] += clockwise ? 360.f : -360.f;
  auto turn =
      engine::tween::rotateTo(*r, target, timePerRound, engine::tween::RotateMode::FullTurn);
  turn.setEase(easeCurve);
  motion::Loop loop(*r);
  loop.BeginCycle();
  loop.Add(turn, 0.f);
  loop.Call([this] {
    // Writing back the saved angles after each turn keeps rounding errors from adding up over many
    // rounds.
    if (auto* obj = rotator.get()) obj->transform().setEulerAngles(originRotation_);
  });
  loop.Play();
}
