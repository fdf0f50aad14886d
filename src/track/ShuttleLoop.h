#pragma once
#include "engine/tween/Ease.h"
#include "track/LoopingHazard.h"

// A hazard that goes back and forth along one local axis, pausing before each way:
// Out (+movementDistance) -> Back (-movementDistance) -> Out ... The cylinders share this law;
// touching them always reports FORCED_BACK.
class ShuttleLoop : public LoopingHazard {
 public:
  float movementDistance = 0.f;
  float movingTime = 0.f;
  float stallTime = 0.f;
  engine::tween::Ease movementCurve = engine::tween::Ease::Linear;

 protected:
  void reflectShuttle(engine::FieldIO& io);
  // Out, Back, forever.
  void BeginLoop() override;
  // The axis index 0..2, or anything else for no motion.
  virtual int AxisIndex() const = 0;
};
