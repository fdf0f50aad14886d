#pragma once
#include "engine/tween/Ease.h"
#include "track/LoopingHazard.h"
#include "track/Triggerables.h"

// A pendulum axe swinging about its local Z: full swings of rotatingRangeInAngle, each lasting
// haflCyclingTime; started from the middle, the first swing is half as wide and half as long.
class RotatingAxe : public LoopingHazard, public IRotatingAxeTriggerable {
 public:
  DYING_TYPE dyingType = DYING_TYPE::FORCED_BACK;
  bool startFromLeftSide = true;
  bool startFromMiddle = false;
  bool movingRightAtStart = false;
  float rotatingRangeInAngle = 120.f;
  float haflCyclingTime = 1.5f;
  engine::tween::Ease rotatingCurve = engine::tween::Ease::InOutFlash;

  void reflect(engine::FieldIO& io) override;
  void OnTriggeredAlert() override { FatalContactResponse(dyingType); }

 protected:
  // Right, Left (or Left, Right) forever, after a half swing when started from the middle.
  void BeginLoop() override;
};
