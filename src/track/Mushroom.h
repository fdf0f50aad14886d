#pragma once
#include "engine/core/Component.h"
#include "track/Triggerables.h"

// The power-up: touched by the hero's body it turns him into the chaos form for
// chaosFormDuration seconds at chaosFormMSRatio of his speed. The attraction volume leaves it be.
class Mushroom : public engine::Component, public ICollectibleTriggerable {
 public:
  float chaosFormDuration = 5.f;
  float chaosFormMSRatio = 1.5f;
  float bodyScale = 1.5f;  // kept with the settings; the hero's swelling is his own

  void reflect(engine::FieldIO& io) override;
  void OnBeingCollected(const glm::vec3& _otherPosition) override;
  void OnBeingAttracted() override {}
};
