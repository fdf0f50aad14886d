#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"

// A multiplier wall of the boss-shell finale, labelled "x" and its multiplier; it may slide
// from side to side. The shell crashing into it wins the level with that multiplier.
class EndgameCollectible : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> rewardText;
  int multi = 2;
  bool movable = false;
  bool startFromLeftSide = false;  // moves right first
  float movingRange = 1.f;
  float movingTimePerHaflCycle = 1.f;
  engine::tween::Ease movementCurve = engine::tween::Ease::InOutSine;
  engine::Ref<engine::GameObject> bossShellCrushedFX;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onDestroy() override;

  // The shell hit the wall at _collisionPoint.
  void OnTouchingBossShell(const glm::vec3& _collisionPoint);
};

// The wall's collision receiver: the first collision hands its first contact point to the wall,
// then the receiver switches itself off (a wall reacts once).
class EndgameColelctibleTriggerer : public engine::Component {
 public:
  engine::Ref<EndgameCollectible> endgameCollectible;

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "endgameCollectible", endgameCollectible);
  }
  void onCollisionEnter(const engine::Collision& collision) override;
};
