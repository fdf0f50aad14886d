#pragma once
#include "engine/core/Component.h"
#include "player/DyingType.h"
#include "track/Triggerables.h"

// A pit in the track: entering it reports a fall, in chaos form too (whether that kills is the
// hero's rule). No visuals of its own, no motion, never changes.
class PitController : public engine::Component, public IPitTriggerable {
 public:
  DYING_TYPE dyingType = DYING_TYPE::FALLING_DOWN;

  void reflect(engine::FieldIO& io) override;
  void OnPlayerCollided() override;
};
