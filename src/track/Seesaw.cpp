#include "track/Seesaw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "engine/tween/scene/SceneTweens.h"
#include "track/HazardObstacle.h"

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
  moveDownOnStarting ? MoveDown() : MoveUp();
}

void Seesaw::MoveDown() { TiltTo(-1.f, upStallingTime); }
void Seesaw::MoveUp() { TiltTo(1.f, downStallingTime); }

// The targets are absolute around the origin, so each swing after the first covers twice the
// angle.
void Seesaw::TiltTo(float sign, float delay) {
  auto* plank = mover.get();
  if (!plank) return;
  const glm::vec3 target{originRotation_.x + sign * maxRotationInAngle, originRotation_.y,
                         originRotation_.z};
  auto tilt = engine::tween::localRotateTo(*plank, target, halfCycleTime,
                                           engine::tween::RotateMode::Shortest);
  tilt.setDelay(delay).setEase(movementCurve);
  chain_.Run(tilt, delay + halfCycleTime, [this, sign] { sign < 0.f ? MoveUp() : MoveDown(); });
}

void Seesaw::OnPlayerCollidedWithBase() { ReportFatalDamage(DYING_TYPE::FORCED_BACK); }
