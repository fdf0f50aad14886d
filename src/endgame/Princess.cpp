/*
 * Plays the princess's animations, heart effect and heart sound. Her model's OnGivingHearts event
 * arrives at PrincessEventTriggerer, which passes it to the Princess on the parent object. Both
 * classes look up their partner on demand and keep it, so a lookup that found nothing is tried
 * again at the next call.
 */
#include "endgame/Princess.h"

#include "audio/SoundManager.h"
#include "core/Utilities.h"
#include "player/Effects.h"

void Princess::reflect(engine::FieldIO& io) { engine::field(io, "winningFX", winningFX); }

engine::animation::Animator* Princess::SelfAnimator() {
  if (!selfAnimator_ && transform().childCount() > 0)
    if (auto* a = transform().child(0).gameObject().getComponent<engine::animation::Animator>())
      selfAnimator_ = a->ref<engine::animation::Animator>();
  return selfAnimator_.get();
}

void Princess::OnStartMoving() {
  if (auto* a = SelfAnimator()) a->crossFade(Utilities::PRINCESS_RUNNING_ANIMATION, 0.2f);
}

void Princess::OnStoppedMoving() {
  if (auto* a = SelfAnimator()) a->crossFade(Utilities::PRINCESS_WINNING_ANIMATION, 0.2f);
}

void Princess::OnGivingHearts() {
  PlayEffect(winningFX);
  if (playedGivingHeartsSound) return;
  // Set before the sound manager is looked up, so a first event without a manager uses up the one
  // sound; the effect above still plays at each event.
  playedGivingHeartsSound = true;
  if (auto* s = SoundManager::instance()) s->PlayEffectPrincessHeart();
}

void PrincessEventTriggerer::awake() {
  on("OnGivingHearts", [this](const engine::animation::AnimationEventArg&) { OnGivingHearts(); });
}

Princess* PrincessEventTriggerer::princess() {
  if (!princessController)
    if (auto* parent = transform().parent())
      if (auto* p = parent->gameObject().getComponent<Princess>())
        princessController = p->ref<Princess>();
  return princessController.get();
}

void PrincessEventTriggerer::OnGivingHearts() {
  if (auto* p = princess()) p->OnGivingHearts();
}
