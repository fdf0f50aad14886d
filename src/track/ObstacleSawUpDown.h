#pragma once
#include "engine/tween/Ease.h"
#include "track/LoopingHazard.h"
#include "track/Triggerables.h"

// A saw coming up out of the track and sinking back on its local Y:
// RiseUp (after downTime) -> LowerDown (after upTime) -> RiseUp ...
class ObstacleSawUpDown : public LoopingHazard, public ISawTriggerable {
 public:
  DYING_TYPE dyingType = DYING_TYPE::FORCED_BACK;
  float movementRange = 4.f;
  bool startFromUnderground = false;
  float upTime = 1.5f, loweringTime = 1.f;
  engine::tween::Ease loweringCurve = engine::tween::Ease::InBack;
  float downTime = 1.5f, risingTime = 1.5f;
  engine::tween::Ease risingCurve = engine::tween::Ease::OutBounce;

  void reflect(engine::FieldIO& io) override;
  void OnTriggeredAlert() override { FatalContactResponse(dyingType); }

 protected:
  // RiseUp, LowerDown (or the other way round), forever.
  void BeginLoop() override;
};
