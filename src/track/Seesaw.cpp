#include "track/Seesaw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "engine/tween/scene/SceneTweens.h"
#include "track/HazardObstacle.h"
#include "track/MotionSteps.h"

void Seesaw::reflect(engine::FieldIO& io) {
  engine::field(io, "mover", mover);
  engine::field(io, "maxRotationInAngle", maxRotationInAngle);
  engine::field(io, "halfCycleTime", halfCycleTime);
  engine::tween::easeField(io, "movementCurve", movementCurve);
  engine::field(io, "upStallingTime", upStallingTime);
  engine::field(io, "downStallingTime", downStallingTime);
  engine::field(io, "moveDownOnStarting", moveDownOnStarting);
  gate.reflect(io);
}

void Seesaw::awake() {
  gate.listen(this, [this] { StartMoving(); });
}

void Seesaw::start() {
  if (gate.StartsAtFirstFrame()) StartMoving();
}

void Seesaw::onDestroy() {
  if (auto* m = mover.get()) engine::tween::killTweensOf(*m);
  gate.unlisten(this);
}

void Seesaw::StartMoving() {
  auto* plank = mover.get();
  if (started_ || !plank) return;
  started_ = true;
  originRotation_ = plank->transform().localEulerAngles();
  Tilt();
}

// The targets are absolute around the origin, so each swing after the first covers twice the
// angle: MoveDown (after upStallingTime) and MoveUp (after downStallingTime), forever.
void Seesaw::Tilt() {
  auto* plank = mover.get();
  if (!plank) return;
  const glm::vec3 o = originRotation_;
  motion::Loop loop(*plank);
  // The first swing leaves the origin; the cycle then goes from one end to the other and back.
  auto down = [&] {
    loop.TurnTo({o.x - maxRotationInAngle, o.y, o.z}, upStallingTime, halfCycleTime, movementCurve);
  };
  auto up = [&] {
    loop.TurnTo({o.x + maxRotationInAngle, o.y, o.z}, downStallingTime, halfCycleTime,
                movementCurve);
  };
  if (moveDownOnStarting) {
    down();
    loop.BeginCycle();
    up();
    down();
  } else {
    up();
    loop.BeginCycle();
    down();
    up();
  }
  loop.Play();
}

void Seesaw::OnPlayerCollidedWithBase() { ReportFatalDamage(DYING_TYPE::FORCED_BACK); }
