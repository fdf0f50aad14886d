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
  const float half = rotatingRangeInAngle / 2.f, halfTime = haflCyclingTime / 2.f;
  if (startFromMiddle) {
    if (movingRightAtStart)
      Swing(half, halfTime, true);  // RightHalf, then Left
    else
      Swing(-half, halfTime, false);  // LeftHalf, then Right
  } else if (startFromLeftSide) {
    Swing(rotatingRangeInAngle, haflCyclingTime, true);  // Right
  } else {
    Swing(-rotatingRangeInAngle, haflCyclingTime, false);  // Left
  }
}

// Right is +degrees and continues Left; Left is -degrees and continues Right.
void RotatingAxe::Swing(float degrees, float duration, bool thenLeft) {
  motion::RotateLocalZBy(
      chain_, gameObject(), degrees, 0.f, duration, rotatingCurve, [this, thenLeft] {
        Swing(thenLeft ? -rotatingRangeInAngle : rotatingRangeInAngle, haflCyclingTime, !thenLeft);
      });
}
