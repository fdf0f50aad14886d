#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// On each treasure chest: it sparkles once when the hero first comes within 50 units, and bursts
// open (a flash, then light flying up a frame later) when it is beaten.
class TreasureBossVfx : public engine::Component {
 public:
  static constexpr float kSparkleDistance = 50.f;

  engine::Ref<engine::GameObject> blinkingStarFx, treasureOpenningFx, brightShiningFlyingUp;

  bool ActivatedBlinkingStars() const { return activatedBlinkingStars; }

  void reflect(engine::FieldIO& io) override;
  void update() override;

  void OnTreasureBroken();

 private:
  engine::Coroutine ShineNextFrame();
  bool activatedBlinkingStars = false;
};
