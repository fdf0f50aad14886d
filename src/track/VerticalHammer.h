#pragma once
#include "engine/tween/Ease.h"
#include "track/LoopingHazard.h"
#include "track/Triggerables.h"

// A hammer that rises and slams down about its pivot's local Z (the rotator):
// RiseUp (-movementRangeInAngle after downTime) -> SlamDown (+movementRangeInAngle after upTime).
// Head and body contacts as the horizontal hammer's.
class VerticalHammer : public LoopingHazard, public IHammerTriggerable {
 public:
  engine::Ref<engine::GameObject> rotator;
  DYING_TYPE dyingTypeOnTouchingHead = DYING_TYPE::FORCED_BACK;
  DYING_TYPE dyingTypeOnTouchingBody = DYING_TYPE::FORCED_BACK;
  bool startFromLowerPos = true;
  float movementRangeInAngle = 45.f;
  float risingTime = 1.5f, downTime = 1.f;
  engine::tween::Ease risingCurve = engine::tween::Ease::InOutQuad;
  float slammingTime = 1.f, upTime = 2.f;
  engine::tween::Ease slammingCurve = engine::tween::Ease::InOutElastic;

  void reflect(engine::FieldIO& io) override;
  void OnPlayerCollidedWithBody() override { ReportFatalDamage(dyingTypeOnTouchingBody); }
  void OnPlayerCollidedWithHead() override { FatalContactResponse(dyingTypeOnTouchingHead); }

 protected:
  // RiseUp, SlamDown (or the other way round), forever.
  void BeginLoop() override;
  engine::GameObject* MovedObject() override { return rotator.get(); }
};
