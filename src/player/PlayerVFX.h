/*
 * Declares the component that holds the hero's effect objects and the handlers that set them off.
 * The references are filled by reflect, and the handlers take only a flag or an animation id, so
 * callers need not know which effect answers an event.
 */
#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackPlayer.h"

// The particle effects and effect objects on the hero.
class PlayerVFX : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mainCamera;
  engine::Ref<engine::GameObject> brakingVFX, smokeLandingVFX, mushroomFX, trailRainbowFX;
  engine::Ref<engine::GameObject> slash1, slash2, slash3, slash4, perfectAttack;
  engine::Ref<engine::GameObject> buffAtkFX, debuffAtkFX, onHitted, deathFX, dashSideFX;
  engine::Ref<engine::GameObject> speedUpTrailFollowCamera, playerDamChan;
  engine::Ref<engine::feedback::FeedbackPlayer> perfectHittedFeedback;

  void reflect(engine::FieldIO& io) override;
  void start() override;

  void OnLanding();
  void OnJumping(bool jumping);
  void DelayDisableJumpingTrail();
  void OnAttackChanged(bool buffAtk);
  void OnIncomeChanged(bool buffAtk);
  void OnBeingHitted();
  void OnMetamorphosising();
  void OnRegressing();
  void OnDeath();
  void OnStartBraking();
  void TonggleDamChan(bool isPlay);
  void OnStriking(std::string_view idAttack);

 private:
  // Waits before switching the speed trail off; started by DelayDisableJumpingTrail, which returns
  // immediately.
  engine::Coroutine TrailOffLater();
};
