#pragma once
#include "track/HazardObstacle.h"
#include "track/Triggerables.h"

// A fence across part of the track: touching it is a fatal contact, and it breaks apart. No motion.
class ObstacleFence : public HazardObstacle, public IFenceTriggerable {
 public:
  DYING_TYPE dyingType = DYING_TYPE::FORCED_BACK;

  void reflect(engine::FieldIO& io) override;
  void OnTriggeredAlert() override { FatalContactResponse(dyingType); }
};
