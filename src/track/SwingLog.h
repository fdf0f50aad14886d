#pragma once
#include "engine/physics_scene/BoxCollider.h"
#include "track/ScanningHazard.h"
#include "track/Triggerables.h"

// A log that rolls along its local -Z (towards the hero) once it has seen him.
class SwingLog : public ScanningHazard, public ISwingLogTriggerable {
 public:
  engine::Ref<engine::BoxCollider> scanningBoxCollider;  // for the level editor only

  void reflect(engine::FieldIO& io) override;
  void OnPlayerDetected() override { Detected(); }
  void OnPlayerCollided() override { FatalContactResponse(dyingType); }

 protected:
  glm::vec3 LocalDirection() const override { return {0.f, 0.f, -1.f}; }
};
