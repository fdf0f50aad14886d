#include "track/ObstacleSawHorizontal.h"

#include "engine/core/Reflect.h"
#include "engine/tween/scene/PropertyAnimation.h"
#include "track/MotionSteps.h"

using engine::tween::Axis;
using engine::tween::easeField;

void ObstacleSawHorizontal::reflect(engine::FieldIO& io) {
  reflectLoopCommon(io);
  engine::field(io, "dyingType", dyingType);
  engine::field(io, "horizontalMovementRange", horizontalMovementRange);
  engine::field(io, "horizontalMovingTime", horizontalMovingTime);
  engine::field(io, "stallTime", stallTime);
  easeField(io, "horizontalMovingCurve", horizontalMovingCurve);
  engine::field(io, "verticalMovementRange", verticalMovementRange);
  engine::field(io, "upTime", upTime);
  engine::field(io, "loweringTime", loweringTime);
  easeField(io, "loweringCurve", loweringCurve);
  engine::field(io, "downTime", downTime);
  engine::field(io, "risingTime", risingTime);
  easeField(io, "risingCurve", risingCurve);
  engine::field(io, "stayOnTheGround", stayOnTheGround);
  engine::field(io, "startFromUnderground", startFromUnderground);
  engine::field(io, "startFromMiddle", startFromMiddle);
  engine::field(io, "movingRightAtStarting", movingRightAtStarting);
  engine::field(io, "startFromLeftSide", startFromLeftSide);
}

void ObstacleSawHorizontal::BeginLoop() {
  if (startFromUnderground)
    RiseUp();
  else if (startFromMiddle)
    Cross(movingRightAtStarting, 0.5f);
  else
    Cross(startFromLeftSide, 1.f);
}

void ObstacleSawHorizontal::Cross(bool right, float fraction) {
  const float amount = (right ? 1.f : -1.f) * horizontalMovementRange * fraction;
  motion::MoveLocalAxisBy(chain_, gameObject(), Axis::X, amount, stallTime,
                          horizontalMovingTime * fraction, horizontalMovingCurve, [this, right] {
                            isLeftCurrently_ = !right;
                            if (stayOnTheGround)
                              Cross(!right, 1.f);
                            else
                              LowerDown();
                          });
}

void ObstacleSawHorizontal::LowerDown() {
  motion::MoveLocalAxisBy(chain_, gameObject(), Axis::Y, -verticalMovementRange, upTime,
                          loweringTime, loweringCurve, [this] { RiseUp(); });
}

void ObstacleSawHorizontal::RiseUp() {
  motion::MoveLocalAxisBy(chain_, gameObject(), Axis::Y, verticalMovementRange, downTime,
                          risingTime, risingCurve, [this] { Cross(isLeftCurrently_, 1.f); });
}
