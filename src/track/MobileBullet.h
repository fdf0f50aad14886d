#pragma once
#include "track/ScanningHazard.h"
#include "track/Triggerables.h"

// A bullet that flies along its local +Z once it has seen the hero.
class MobileBullet : public ScanningHazard, public IMobileBulletTriggerable {
 public:
  void reflect(engine::FieldIO& io) override { reflectScanning(io); }
  void OnPlayerDetected() override { Detected(); }
  void OnPlayerCollided() override { FatalContactResponse(dyingType); }

 protected:
  glm::vec3 LocalDirection() const override { return {0.f, 0.f, 1.f}; }
};
