/*
 * Keeps the hero's animation state in plain fields and mirrors it into the animator's parameters.
 * Each setter stores its value first and then writes the parameter, so the getters answer even
 * without an animator, in which case the write is skipped. A parameter is written only when its
 * setter runs; start chooses an idle pose but doesn't send the fields' initial values. While
 * enabled, the component also listens for tap to play, which ends the pre-game state.
 */
#include "player/PlayerAnimator.h"

#include "core/Utilities.h"
#include "flow/GameMaster.h"

void PlayerAnimator::reflect(engine::FieldIO& io) {
  engine::field(io, "selfAnimator", selfAnimator);
  engine::field(io, "idleToRunAnimDuration", idleToRunAnimDuration);
  engine::field(io, "onTapToPlay", onTapToPlay);
}

void PlayerAnimator::start() {
  // Before play the hero faces the camera; on the first level it has no weapon yet.
  auto* gm = GameMaster::Instance();
  // Without a game master or a level variable this counts as a later level, so the ordinary
  // flipped idle is played.
  const bool firstLevel = gm && gm->currentFakeLevel && gm->currentFakeLevel->Value() == 1;
  PlayAnimation(firstLevel ? Utilities::PLAYER_FLIPPED_IDLE_NO_WEAPON_ANIMATION
                           : Utilities::PLAYER_FLIPPED_IDLE_ANIMATION,
                0.f);
}

void PlayerAnimator::onEnable() {
  if (onTapToPlay) onTapToPlay->AddListener(this, &PlayerAnimator::TurnOffIntroSequence);
}

void PlayerAnimator::onDisable() {
  if (onTapToPlay) onTapToPlay->RemoveListener(this, &PlayerAnimator::TurnOffIntroSequence);
}

void PlayerAnimator::SetStrikeBackToIdle(bool v) {
  strikeBackToIdle_ = v;
  SetAnimatorsParam(Utilities::PLAYER_STRIKE_BACK_TO_IDLE_PARAM, v);
}
void PlayerAnimator::SetWeaponIndexInHierarchy(int v) {
  weaponIndexInHierarchy_ = v;
  SetAnimatorsParam(Utilities::PLAYER_WEAPON_INDEX_IN_HIERARCHY, v);
}
void PlayerAnimator::SetRunningAnimationMultiplier(float v) {
  runningAnimationMultiplier_ = v;
  SetAnimatorsParam(Utilities::PLAYER_RUNNING_SPEED_MULTIPLIER, v);
}
void PlayerAnimator::SetStrikingAnimationMultiplier(float v) {
  strikingAnimationMultiplier_ = v;
  SetAnimatorsParam(Utilities::PLAYER_STRIKING_SPEED_MULTIPLIER, v);
}
void PlayerAnimator::SetIsDead(bool v) {
  isDead_ = v;
  SetAnimatorsParam(Utilities::PLAYER_IS_DEAD_PARAM, v);
}
void PlayerAnimator::SetIsGrounded(bool v) {
  isGrounded_ = v;
  SetAnimatorsParam(Utilities::PLAYER_IS_GROUNDED_PARAM, v);
}
void PlayerAnimator::SetIsInChaosForm(bool v) {
  isInChaosForm_ = v;
  SetAnimatorsParam(Utilities::PLAYER_IS_IN_CHAOS_FORM_PARAM, v);
}
void PlayerAnimator::SetOnWayFighting(bool v) {
  onWayFighting_ = v;
  SetAnimatorsParam(Utilities::PLAYER_ON_WAY_FIGHTING_PARAM, v);
}
void PlayerAnimator::SetIsPreIngame(bool v) {
  isPreIngame_ = v;
  SetAnimatorsParam(Utilities::PLAYER_IS_PRE_INGAME, v);
}

void PlayerAnimator::PlayAnimation(std::string_view animName, float crossFadeTime) {
  // Recorded before the animator is checked, so LastRequestedAnimation reports the request even
  // when nothing could be played.
  lastRequested_ = std::string(animName);
  auto* a = animator();
  if (!a) return;
  // A negative time is treated like 0 and jumps straight to the state.
  if (crossFadeTime > 0.f)
    a->crossFade(animName, crossFadeTime);
  else
    a->play(animName);
}

void PlayerAnimator::SetAnimatorTrigger(std::string_view triggerName) {
  if (auto* a = animator()) a->setTrigger(triggerName);
}

// Only the names listed here are cleared, so a trigger added for a new animation has to be added
// to this list as well.
void PlayerAnimator::ResetAnimatorTrigger() {
  auto* a = animator();
  if (!a) return;
  for (const char* t :
       {Utilities::PLAYER_JUMPING_TRIGGER_ANIMATION, Utilities::PLAYER_STRIKING_1_TRIGGER_ANIMATION,
        Utilities::PLAYER_STRIKING_2_TRIGGER_ANIMATION,
        Utilities::PLAYER_STRIKING_3_TRIGGER_ANIMATION,
        Utilities::PLAYER_STRIKING_4_TRIGGER_ANIMATION,
        Utilities::PLAYER_STRIKING_PERFECT_TRIGGER_ANIMATION,
        Utilities::PLAYER_BE_HIT_TRIGGER_ANIMATION,
        Utilities::PLAYER_SLIDING_LEFT_TRIGGER_ANIMATION,
        Utilities::PLAYER_SLIDING_RIGHT_TRIGGER_ANIMATION})
    a->resetTrigger(t);
}

// The argument's type picks the overload and with it the kind of parameter written: passing 1 sets
// an integer, 1.f a float. A caller has to pass the type the parameter has in the controller.
void PlayerAnimator::SetAnimatorsParam(std::string_view paramName, bool value) {
  if (auto* a = animator()) a->setBool(paramName, value);
}
void PlayerAnimator::SetAnimatorsParam(std::string_view paramName, int value) {
  if (auto* a = animator()) a->setInteger(paramName, value);
}
void PlayerAnimator::SetAnimatorsParam(std::string_view paramName, float value) {
  if (auto* a = animator()) a->setFloat(paramName, value);
}

// Goes through the setter so that the field and the animator parameter change together.
void PlayerAnimator::TurnOffIntroSequence() { SetIsPreIngame(false); }
