#pragma once
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "flow/EndgameTypes.h"

// Takes the events placed in the hero's strike animations (it sits on the animated model) and
// turns them into effects and damage on the boss.
class PlayerAnimationEventsTriggerer : public engine::Component,
                                       public engine::animation::AnimationEventHandlers {
 public:
  void awake() override;

  void OnStartAttacking1();
  void OnStartAttacking2();
  void OnStartAttacking3();
  void OnStartAttacking4();
  void OnAttacked3(USUAL_BOSS_VULNERABLE_PART vulnerablePart);
  void OnAttacked4(USUAL_BOSS_VULNERABLE_PART vulnerablePart);
  void OnAttackedPerfect(USUAL_BOSS_VULNERABLE_PART vulnerablePart);
  void OnPerfectStrikeDealingDamage(USUAL_BOSS_VULNERABLE_PART vulnerablePart);
  void OnPerfectStriked(USUAL_BOSS_VULNERABLE_PART vulnerablePart);
};
