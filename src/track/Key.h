#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "track/Triggerables.h"

// The level's key: offered once, so hidden from the start when it was already taken or the
// level is replayed after a lost endgame. Collecting it counts the key, plays its sound and
// leaves a copy of collectingVfx where it was.
class Key : public engine::Component, public ICollectibleTriggerable {
 public:
  float floatingSpeed = 1.f;
  std::shared_ptr<engine::Template> collectingVfx;

  bool IsBeingAttracted() const { return isBeingAttracted_; }

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void update() override;

  void OnBeingCollected(const glm::vec3& _otherPosition) override;
  void OnBeingAttracted() override { isBeingAttracted_ = true; }

 private:
  bool isBeingAttracted_ = false;
  glm::vec3 direction_{0.f};
};
