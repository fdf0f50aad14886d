#pragma once
#include "track/HazardObstacle.h"
#include "track/Triggerables.h"

// A wall standing on the track: touching it is a fatal contact, and it breaks apart. No motion.
class ObstacleWall : public HazardObstacle, public IWallTriggerable {
 public:
  DYING_TYPE dyingType = DYING_TYPE::FORCED_BACK;

  void reflect(engine::FieldIO& io) override;
  void OnTriggeredAlert() override { FatalContactResponse(dyingType); }
};
