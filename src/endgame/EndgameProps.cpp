/*
 * Crossfades the Animator on the princess's first child to a running or a winning animation over
 * 0.2 s, and does nothing when that child or its Animator is absent.
 */
#include "endgame/EndgameProps.h"

#include "core/Utilities.h"

engine::animation::Animator* Princess::SelfAnimator() {
  if (transform().childCount() == 0) return nullptr;
  return transform().child(0).gameObject().getComponent<engine::animation::Animator>();
}

void Princess::OnStartMoving() {
  if (auto* a = SelfAnimator()) a->crossFade(Utilities::PRINCESS_RUNNING_ANIMATION, 0.2f);
}

void Princess::OnStoppedMoving() {
  if (auto* a = SelfAnimator()) a->crossFade(Utilities::PRINCESS_WINNING_ANIMATION, 0.2f);
}
