#pragma once
#include "track/MovingAxis.h"
#include "track/ShuttleLoop.h"
#include "track/Triggerables.h"

// A flat cylinder (a disc) going back and forth along one local axis.
class FlatCylinder : public ShuttleLoop, public IFlatCylinderTriggerable {
 public:
  FlatCylinderMovingAxis movingAxis = FlatCylinderMovingAxis::X;

  void reflect(engine::FieldIO& io) override {
    reflectShuttle(io);
    engine::field(io, "movingAxis", movingAxis);
  }
  void OnCollidedWithPlayer() override { FatalContactResponse(DYING_TYPE::FORCED_BACK); }

 protected:
  int AxisIndex() const override { return int(movingAxis); }
};
