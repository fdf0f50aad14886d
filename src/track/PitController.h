#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "player/DyingType.h"

// Told by a pit's trigger that the hero has fallen in.
class IPitTriggerable {
 public:
  virtual ~IPitTriggerable() = default;
  virtual void OnPlayerCollided() = 0;
};

// A pit in the track: falling into it kills the hero. No visuals, no motion.
class PitController : public engine::Component, public IPitTriggerable {
 public:
  DYING_TYPE dyingType = DYING_TYPE::FALLING_DOWN;
  void reflect(engine::FieldIO& io) override { engine::field(io, "dyingType", dyingType); }
  void OnPlayerCollided() override;
};

// The pit's trigger volume.
class PitTriggerer : public engine::Component {
 public:
  engine::Ref<PitController> pitController;
  void reflect(engine::FieldIO& io) override { engine::field(io, "pitController", pitController); }
  void onTriggerEnter(engine::Collider& other) override;
};
