#pragma once
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "messaging/GameEvent.h"
#include "player/IOnWayEnemy.h"
#include "track/FallingLaw.h"
#include "track/Triggerables.h"

class EnemyCanvas;
class OnWayEnemyCollider;

// An enemy standing on the track with its power over its head. When the hero runs into it the
// fight scene plays: its number counts down, it turns to face the hero and swings at him every
// timePerStrike (the swing is for show: the fight's outcome is the hero's), and once its power is
// used up it is kicked away in a high random arc, leaving a gold burst and shrinking to nothing.
// In chaos form it is kicked away at once. It can be dropped from the sky like a coin.
class OnWayEnemyController : public engine::Component, public IOnWayEnemy, public IBeAbleToFall {
 public:
  engine::Ref<engine::animation::Animator> enemyAnimator;
  engine::Ref<EnemyCanvas> enemyCanvas;
  engine::Ref<OnWayEnemyCollider> onWayEnemyCollider;
  int attack = 10;
  float timePerStrike = 0.7f;
  float turningSpeed = 10.f;
  engine::Ref<engine::ParticleSystem> trailEnemy;
  std::shared_ptr<engine::Template> goldExplodingFX;
  std::shared_ptr<GameEvent> onPlayerRevived;

  int Attack() const override { return attack; }
  bool IsDead() const override { return isDead_; }
  bool IsFightingOnWay() const { return isFightingOnWay_; }
  float NextStrikableTime() const { return nextStrikableTime_; }
  const FallingLaw& Falling() const { return falling_; }

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onDestroy() override;

  void OnTouchedPlayer(int _playerOriginAtk) override;
  void DoHitPlayer();
  void OnPlayerRevived();
  void StartFallingDown(float _fallingTime) override { falling_.Drop(_fallingTime); }
  void InitPositionIfFallable(float _fallingHeight) override;

 private:
  engine::Coroutine KickAway(float delay);
  void turnTowardsHero(float dt);
  float now() const;

  bool isDead_ = false;
  bool isFightingOnWay_ = false;
  float nextStrikableTime_ = 0.f;
  glm::vec3 lookRotation_{0.f, 0.f, -1.f};
  FallingLaw falling_;
};
