#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "messaging/GameEvent.h"

// Drives the hero's animation controller: the parameters the game sets, states played or
// faded to, triggers. Each parameter property stores its value and writes the animator
// parameter of the same meaning.
class PlayerAnimator : public engine::Component {
 public:
  engine::Ref<engine::animation::Animator> selfAnimator;
  float idleToRunAnimDuration = 0.5f;  // how long the hero stands after tap to play
  std::shared_ptr<GameEvent> onTapToPlay;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  bool StrikeBackToIdle() const { return strikeBackToIdle_; }
  void SetStrikeBackToIdle(bool v);
  int WeaponIndexInHierarchy() const { return weaponIndexInHierarchy_; }
  void SetWeaponIndexInHierarchy(int v);
  float RunningAnimationMultiplier() const { return runningAnimationMultiplier_; }
  void SetRunningAnimationMultiplier(float v);
  float StrikingAnimationMultiplier() const { return strikingAnimationMultiplier_; }
  void SetStrikingAnimationMultiplier(float v);
  bool IsDead() const { return isDead_; }
  void SetIsDead(bool v);
  bool IsGrounded() const { return isGrounded_; }
  void SetIsGrounded(bool v);
  bool IsInChaosForm() const { return isInChaosForm_; }
  void SetIsInChaosForm(bool v);
  bool OnWayFighting() const { return onWayFighting_; }
  void SetOnWayFighting(bool v);
  bool IsPreIngame() const { return isPreIngame_; }
  void SetIsPreIngame(bool v);

  // Cross-fades to the state over crossFadeTime; 0 jumps to it at once.
  void PlayAnimation(std::string_view animName, float crossFadeTime);
  void SetAnimatorTrigger(std::string_view triggerName);
  // Clears the jump, strike, be-hit and slide triggers.
  void ResetAnimatorTrigger();
  void SetAnimatorsParam(std::string_view paramName, bool value);
  void SetAnimatorsParam(std::string_view paramName, int value);
  void SetAnimatorsParam(std::string_view paramName, float value);
  void TurnOffIntroSequence();

  // The last state asked for through PlayAnimation.
  const std::string& LastRequestedAnimation() const { return lastRequested_; }

 private:
  engine::animation::Animator* animator() const { return selfAnimator.get(); }

  bool strikeBackToIdle_ = false;
  int weaponIndexInHierarchy_ = 0;
  float runningAnimationMultiplier_ = 1.f;
  float strikingAnimationMultiplier_ = 1.f;
  bool isDead_ = false;
  bool isGrounded_ = true;
  bool isInChaosForm_ = false;
  bool onWayFighting_ = false;
  bool isPreIngame_ = true;
  std::string lastRequested_;
};
