#pragma once
#include "engine/tween/Ease.h"
#include "track/LoopingHazard.h"
#include "track/Triggerables.h"

// A saw crossing the track on its local X, sinking under it and rising again at each end
// (unless it stays on the ground): Right/Left -> LowerDown -> RiseUp -> Left/Right ...
// Started underground it rises first, then crosses to the right (it counts as on the left).
class ObstacleSawHorizontal : public LoopingHazard, public ISawTriggerable {
 public:
  DYING_TYPE dyingType = DYING_TYPE::FORCED_BACK;
  float horizontalMovementRange = 8.f;
  float horizontalMovingTime = 2.f;
  float stallTime = 1.5f;
  engine::tween::Ease horizontalMovingCurve = engine::tween::Ease::InOutSine;
  float verticalMovementRange = 3.f;
  float upTime = 1.5f, loweringTime = 1.f;
  engine::tween::Ease loweringCurve = engine::tween::Ease::InBack;
  float downTime = 1.5f, risingTime = 1.5f;
  engine::tween::Ease risingCurve = engine::tween::Ease::OutBounce;
  bool stayOnTheGround = false;
  bool startFromUnderground = false;
  bool startFromMiddle = false;
  bool movingRightAtStarting = false;
  bool startFromLeftSide = true;

  bool IsLeftCurrently() const { return isLeftCurrently_; }

  void reflect(engine::FieldIO& io) override;
  void OnTriggeredAlert() override { FatalContactResponse(dyingType); }

 protected:
  void BeginLoop() override;

 private:
  bool isLeftCurrently_ = true;
};
