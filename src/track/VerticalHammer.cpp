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

void VerticalHammer::RiseUp() {
  if (auto* r = rotator.get())
    motion::RotateLocalZBy(chain_, *r, -movementRangeInAngle, downTime, risingTime, risingCurve,
                           [this] { SlamDown(); });
}

void VerticalHammer::SlamDown() {
  if (auto* r = rotator.get())
    motion::RotateLocalZBy(chain_, *r, movementRangeInAngle, upTime, slammingTime, slammingCurve,
                           [this] { RiseUp(); });
}
