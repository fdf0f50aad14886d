#pragma once
#include "track/HazardObstacle.h"
#include "track/Triggerables.h"

// A hammer lying across the track. Its head is a fatal contact that breaks it; its body only
// reports a hit (in chaos form too) and stays whole. No motion of its own: a level that wants
// it to swing adds a rotator or an animation to its object.
class HorizontalHammer : public HazardObstacle, public IHammerTriggerable {
 public:
  DYING_TYPE dyingTypeOnTouchingHead = DYING_TYPE::FORCED_BACK;
  DYING_TYPE dyingTypeOnTouchingBody = DYING_TYPE::FORCED_BACK;

  void reflect(engine::FieldIO& io) override;
  void OnPlayerCollidedWithBody() override { ReportFatalDamage(dyingTypeOnTouchingBody); }
  void OnPlayerCollidedWithHead() override { FatalContactResponse(dyingTypeOnTouchingHead); }
};
