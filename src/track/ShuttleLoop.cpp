#include "track/ShuttleLoop.h"

#include "engine/core/Reflect.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "track/MotionSteps.h"

void ShuttleLoop::reflectShuttle(engine::FieldIO& io) {
  reflectLoopCommon(io);
  engine::field(io, "movementDistance", movementDistance);
  engine::field(io, "movingTime", movingTime);
  engine::field(io, "stallTime", stallTime);
  engine::tween::easeField(io, "movementCurve", movementCurve);
}

void ShuttleLoop::Out() { Move(movementDistance, true); }
void ShuttleLoop::Back() { Move(-movementDistance, false); }

void ShuttleLoop::Move(float amount, bool outward) {
  const int axis = AxisIndex();
  if (axis < 0 || axis > 2) return;
  motion::MoveLocalAxisBy(chain_, gameObject(), engine::tween::Axis(axis), amount, stallTime,
                          movingTime, movementCurve, [this, outward] { outward ? Back() : Out(); });
}
