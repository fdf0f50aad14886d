#pragma once
#include "engine/tween/Ease.h"
#include "track/LoopingHazard.h"
#include "track/Triggerables.h"

// A ball that rises and falls on its local Y and squashes when it lands:
// Rise -> Fall -> Squash -> Restore (to unit scale) -> Rise ...
class BouncingBall : public LoopingHazard, public IBouncingBallTriggerable {
 public:
  DYING_TYPE dyingType = DYING_TYPE::FORCED_BACK;
  bool startFromAbove = false;
  float movementRange = 0.f;
  float risingTime = 0.f, risingDelayTime = 0.f;
  engine::tween::Ease risingCurve = engine::tween::Ease::Linear;
  float fallingTime = 0.f, fallingDelayTime = 0.f;
  engine::tween::Ease fallingCurve = engine::tween::Ease::Linear;
  float scalingTime = 0.f;
  engine::tween::Ease scalingCurve = engine::tween::Ease::Linear;
  float fallingYScale = 0.f, fallingXZScale = 0.f;

  void reflect(engine::FieldIO& io) override;
  void OnCollidedWithPlayer() override { FatalContactResponse(dyingType); }

 protected:
  // Rise, Fall, Squash, Restore (from above: Fall, Squash, Restore, Rise), forever.
  void BeginLoop() override;
};
