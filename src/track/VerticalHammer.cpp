/*
 * Builds the hammer's endless motion from two equal and opposite turns about local Z, so each
 * cycle ends at the angle where it began.
 */
#include "track/VerticalHammer.h"

#include "engine/core/Reflect.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "track/MotionSteps.h"

using engine::tween::easeField;

void VerticalHammer::reflect(engine::FieldIO& io) {
  reflectLoopCommon(io);
  engine::field(io, "rotator", rotator);
  engine::field(io, "dyingTypeOnTouchingHead", dyingTypeOnTouchingHead);
  engine::field(io, "dyingTypeOnTouchingBody", dyingTypeOnTouchingBody);
  engine::field(io, "startFromLowerPos", startFromLowerPos);
  engine::field(io, "movementRangeInAngle", movementRangeInAngle);
  engine::field(io, "risingTime", risingTime);
  engine::field(io, "downTime", downTime);
  easeField(io, "risingCurve", risingCurve);
  engine::field(io, "slammingTime", slammingTime);
  engine::field(io, "upTime", upTime);
  easeField(io, "slammingCurve", slammingCurve);
}

void VerticalHammer::BeginLoop() {
  auto* r = rotator.get();
  if (!r) return;
  motion::Loop loop(*r);
  loop.BeginCycle();
  // With the defaults the hammer rests 1 s, rises 45 degrees in 1.5 s, waits 2 s and slams in 1 s:
  // 5.5 s a cycle.
  auto riseUp = [&] { loop.TurnZBy(-movementRangeInAngle, downTime, risingTime, risingCurve); };
  auto slamDown = [&] { loop.TurnZBy(movementRangeInAngle, upTime, slammingTime, slammingCurve); };
  // The flag must match the pose the rotator is placed in, because both turns are relative to it.
  if (startFromLowerPos) {
    riseUp();
    slamDown();
  } else {
    slamDown();
    riseUp();
  }
  loop.Play();
}
