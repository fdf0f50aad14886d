#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

// A zone that changes the hero's speed to his base speed times newMovementSpeedRatio (his
// running animation alike): while he is inside (areaEffect), or for affectDuration seconds.
class MovementSpeedChanger : public engine::Component {
 public:
  float newMovementSpeedRatio = 1.f;
  bool areaEffect = true;
  float affectDuration = 0.f;

  void reflect(engine::FieldIO& io) override;
  // Handed every collider entering or leaving the zone's volume; only the hero's body counts.
  void OnTriggerEnterAlert(engine::Collider& other);
  void OnTriggerExitAlert(engine::Collider& other);
};
