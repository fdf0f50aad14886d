/*
 * Builds the swing as two opposite turns of equal size that repeat forever, so the axe gains no
 * angle from round to round. A start from the middle puts one half swing in front of them.
 */
#include "track/RotatingAxe.h"

#include "engine/core/Reflect.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "track/MotionSteps.h"

void RotatingAxe::reflect(engine::FieldIO& io) {
  reflectLoopCommon(io);
  engine::field(io, "dyingType", dyingType);
  engine::field(io, "startFromLeftSide", startFromLeftSide);
  engine::field(io, "startFromMiddle", startFromMiddle);
  engine::field(io, "movingRightAtStart", movingRightAtStart);
  engine::field(io, "rotatingRangeInAngle", rotatingRangeInAngle);
  engine::field(io, "haflCyclingTime", haflCyclingTime);
  engine::tween::easeField(io, "rotatingCurve", rotatingCurve);
}

void RotatingAxe::BeginLoop() {
  motion::Loop loop(gameObject());
  const float full = rotatingRangeInAngle, time = haflCyclingTime;
  auto right = [&] { loop.TurnZBy(full, 0.f, time, rotatingCurve); };
  auto left = [&] { loop.TurnZBy(-full, 0.f, time, rotatingCurve); };
  bool rightFirst = startFromLeftSide;
  // This overrides startFromLeftSide. With 120 degrees and 1.5 s, moving right first turns +60 in
  // 0.75 s; the cycle then goes left by 120 to -60 and back to +60.
  if (startFromMiddle) {
    // Half the angle in half the time, then the full swings the other way.
    loop.TurnZBy(movingRightAtStart ? full / 2.f : -full / 2.f, 0.f, time / 2.f, rotatingCurve);
    rightFirst = !movingRightAtStart;
  }
  loop.BeginCycle();
  if (rightFirst) {
    right();
    left();
  } else {
    left();
    right();
  }
  loop.Play();
}
