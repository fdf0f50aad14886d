/*
 * Builds the ball's endless cycle out of three reusable pieces: a rise, a fall, and a squash
 * followed by its restore. The steps run in the order they are added to the loop, which starts
 * only once all of them are in.
 */
#include "track/BouncingBall.h"

#include "engine/core/Reflect.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "track/MotionSteps.h"

using engine::tween::Axis;
using engine::tween::easeField;

void BouncingBall::reflect(engine::FieldIO& io) {
  reflectLoopCommon(io);
  engine::field(io, "dyingType", dyingType);
  engine::field(io, "startFromAbove", startFromAbove);
  engine::field(io, "movementRange", movementRange);
  engine::field(io, "risingTime", risingTime);
  engine::field(io, "risingDelayTime", risingDelayTime);
  easeField(io, "risingCurve", risingCurve);
  engine::field(io, "fallingTime", fallingTime);
  engine::field(io, "fallingDelayTime", fallingDelayTime);
  easeField(io, "fallingCurve", fallingCurve);
  engine::field(io, "scalingTime", scalingTime);
  easeField(io, "scalingCurve", scalingCurve);
  engine::field(io, "fallingYScale", fallingYScale);
  engine::field(io, "fallingXZScale", fallingXZScale);
}

// The two moves are relative and cancel out, so the ball does not drift: with movementRange 2 it
// goes +2 then -2, or -2 then +2 from above. In both orders the squash directly follows the fall,
// as that is the landing.
void BouncingBall::BeginLoop() {
  motion::Loop loop(gameObject());
  loop.BeginCycle();
  auto rise = [&] {
    loop.MoveBy(Axis::Y, movementRange, risingDelayTime, risingTime, risingCurve);
  };
  auto fall = [&] {
    loop.MoveBy(Axis::Y, -movementRange, fallingDelayTime, fallingTime, fallingCurve);
  };
  auto squashAndRestore = [&] {
    loop.ScaleTo({fallingXZScale, fallingYScale, fallingXZScale}, 0.f, scalingTime, scalingCurve);
    // Restoring takes scalingTime again, so the whole squash lasts twice that.
    loop.ScaleTo({1.f, 1.f, 1.f}, 0.f, scalingTime, scalingCurve);
  };
  if (startFromAbove) {
    fall();
    squashAndRestore();
    rise();
  } else {
    rise();
    fall();
    squashAndRestore();
  }
  loop.Play();
}
