#pragma once
#include "track/MovingAxis.h"
#include "track/ShuttleLoop.h"
#include "track/Triggerables.h"

// A rolling cylinder going back and forth along one local axis.
class CylinderObstacle : public ShuttleLoop, public ICylinderObstacleTriggerable {
 public:
  CylinderMovingAxis movingAxis = CylinderMovingAxis::X;

  void reflect(engine::FieldIO& io) override {
    reflectShuttle(io);
    engine::field(io, "movingAxis", movingAxis);
  }
  void OnCollidedWithPlayer() override { FatalContactResponse(DYING_TYPE::FORCED_BACK); }

 protected:
  int AxisIndex() const override { return int(movingAxis); }
};
