#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "track/FallingLaw.h"
#include "track/Triggerables.h"

// A gold coin: collected by the hero's body (or the flying boss shell) it adds goldValue to the
// level's gold, plays its sound and a pooled effect, pulses the gold counter and switches off.
// The hero's attraction volume makes it fly to him; an objects-falling trigger can drop it from
// the sky (attraction wins over the fall).
class Gold : public engine::Component, public ICollectibleTriggerable, public IBeAbleToFall {
 public:
  int goldValue = 1;
  float floatingSpeed = 1.f;
  std::shared_ptr<engine::Template> collectingVfx;

  bool IsBeingAttracted() const { return isBeingAttracted_; }
  const FallingLaw& Falling() const { return falling_; }

  void reflect(engine::FieldIO& io) override;
  void update() override;

  void OnBeingCollected(const glm::vec3& _otherPosition) override;
  void OnBeingAttracted() override { isBeingAttracted_ = true; }
  void StartFallingDown(float _fallingTime) override { falling_.Drop(_fallingTime); }
  void InitPositionIfFallable(float _fallingHeight) override;

 private:
  bool isBeingAttracted_ = false;
  glm::vec3 direction_{0.f};
  glm::vec3 playerPosition_{0.f};
  FallingLaw falling_;
};

// Takes an idle copy of `effect` from the scene's particle pool, puts it at `position` and plays
// it from the start. Nothing happens without a pool or an effect.
void PlayPooledEffect(const std::shared_ptr<engine::Template>& effect, const glm::vec3& position);
