/*
 * Queues a rise and a descent of equal size as one endless cycle. Both are relative moves, so they
 * cancel out and the saw returns to its starting height after each round.
 */
#include "track/ObstacleSawUpDown.h"

#include "engine/core/Reflect.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "track/MotionSteps.h"

using engine::tween::Axis;
using engine::tween::easeField;

void ObstacleSawUpDown::reflect(engine::FieldIO& io) {
  reflectLoopCommon(io);
  engine::field(io, "dyingType", dyingType);
  engine::field(io, "movementRange", movementRange);
  engine::field(io, "startFromUnderground", startFromUnderground);
  engine::field(io, "upTime", upTime);
  engine::field(io, "loweringTime", loweringTime);
  easeField(io, "loweringCurve", loweringCurve);
  engine::field(io, "downTime", downTime);
  engine::field(io, "risingTime", risingTime);
  easeField(io, "risingCurve", risingCurve);
}

void ObstacleSawUpDown::BeginLoop() {
  motion::Loop loop(gameObject());
  loop.BeginCycle();
  auto riseUp = [&] { loop.MoveBy(Axis::Y, movementRange, downTime, risingTime, risingCurve); };
  auto lowerDown = [&] {
    loop.MoveBy(Axis::Y, -movementRange, upTime, loweringTime, loweringCurve);
  };
  // The flag picks only the order and does not place the saw: with a range of 4, an underground
  // start must already sit 4 units below its raised height.
  if (startFromUnderground) {
    riseUp();
    lowerDown();
  } else {
    lowerDown();
    riseUp();
  }
  loop.Play();
}
