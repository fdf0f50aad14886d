#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "track/Triggerables.h"

// Launches the hero into a jump timed to land contactPointXPos ahead: rising time v0y / -g,
// falling time the rest of the flight at the hero's forward speed (negative when the landing is
// too close for that speed, and handed on as it is). Optionally changes his speed (first, so the
// flight uses the new speed) and forces a lane, locking steering for the whole flight.
class Jumper : public engine::Component, public IJumperTriggerable {
 public:
  float v0y = 10.f;
  bool changingGravity = true;
  float customGravity = -20.f;  // units/s^2, negative
  float contactPointXPos = 12.f;
  bool changingSpeed = false;
  float newMSRatio = 1.f;
  float affectDuration = 0.f;
  bool changingLane = false;
  int targetLane = 0;
  engine::Ref<engine::ParticleSystem> onStartJumpingVfx;
  bool isPreviewMS = true;
  float previewMS = 15.f;  // forward speed assumed when there is no hero (editing previews)

  void reflect(engine::FieldIO& io) override;
  void OnJumpingTriggering() override;

  // The flight's two halves for the hero's current speed and gravity.
  float RisingTime() const;
  float FallingTime() const;
};
