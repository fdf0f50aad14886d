/*
 * Builds the back-and-forth motion from two opposite relative moves along the axis the subclass
 * names.
 */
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

void ShuttleLoop::BeginLoop() {
  const int axis = AxisIndex();
  if (axis < 0 || axis > 2) return;  // no such axis: no motion
  motion::Loop loop(gameObject());
  // Marked before the first move, so there is no opening. Out and Back cancel: a distance of 3
  // goes to +3 and returns to 0 before repeating.
  loop.BeginCycle();
  loop.MoveBy(engine::tween::Axis(axis), movementDistance, stallTime, movingTime, movementCurve);
  loop.MoveBy(engine::tween::Axis(axis), -movementDistance, stallTime, movingTime, movementCurve);
  loop.Play();
}
