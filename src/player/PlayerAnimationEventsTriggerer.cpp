/*
 * Binds the names of the animation events to handlers in awake; each handler then passes its
 * moment of the strike on to the hero's effects, the striker, the boss and the sound manager as
 * needed. These are looked up again at each event and skipped when absent, so a strike can also
 * play where there is no boss. Damage goes through the striker; the boss is only asked here to
 * show the slash.
 */
#include "player/PlayerAnimationEventsTriggerer.h"

#include <spdlog/spdlog.h>

#include "audio/SoundManager.h"
#include "core/Utilities.h"
#include "player/EndgameLinks.h"
#include "player/PlayerController.h"
#include "player/PlayerStriker.h"
#include "player/PlayerVFX.h"

namespace {
PlayerVFX* vfx() {
  auto* pc = PlayerController::Instance();
  return pc ? pc->playerVFX.get() : nullptr;
}
PlayerStriker* striker() {
  auto* pc = PlayerController::Instance();
  return pc ? pc->PlayerStriker() : nullptr;
}
void enemyHitSound() {
  if (auto* s = SoundManager::instance()) s->PlayEffectEnemiesHit();
}
void slashSound() {
  if (auto* s = SoundManager::instance()) s->PlayEffectSlash();
}
void bossSlashed(const engine::Component& hero, bool perfect, USUAL_BOSS_VULNERABLE_PART part) {
  if (auto* boss = EndgameBoss(hero)) boss->ShowSlashedVFX(perfect, part);
}
}  // namespace

void PlayerAnimationEventsTriggerer::awake() {
  using Arg = engine::animation::AnimationEventArg;
  // Wraps a handler that needs a boss part. The part is parsed from the event's argument each time
  // it fires; a name that doesn't parse is logged and the event dropped, so no blow is dealt to a
  // guessed part.
  auto withPart = [this](void (PlayerAnimationEventsTriggerer::*op)(USUAL_BOSS_VULNERABLE_PART)) {
    return [this, op](const Arg& a) {
      auto part = a.asEnum<USUAL_BOSS_VULNERABLE_PART>();
      if (!part) {
        spdlog::warn("hero animation event: \"{}\" is not a boss part", a.enumName);
        return;
      }
      (this->*op)(*part);
    };
  };
  on("OnStartAttacking1", [this](const Arg&) { OnStartAttacking1(); });
  on("OnStartAttacking2", [this](const Arg&) { OnStartAttacking2(); });
  on("OnStartAttacking3", [this](const Arg&) { OnStartAttacking3(); });
  on("OnStartAttacking4", [this](const Arg&) { OnStartAttacking4(); });
  on("OnAttacked3", withPart(&PlayerAnimationEventsTriggerer::OnAttacked3));
  on("OnAttacked4", withPart(&PlayerAnimationEventsTriggerer::OnAttacked4));
  on("OnAttackedPerfect", withPart(&PlayerAnimationEventsTriggerer::OnAttackedPerfect));
  on("OnPerfectStrikeDealingDamage",
     withPart(&PlayerAnimationEventsTriggerer::OnPerfectStrikeDealingDamage));
  on("OnPerfectStriked", withPart(&PlayerAnimationEventsTriggerer::OnPerfectStriked));
}

void PlayerAnimationEventsTriggerer::OnStartAttacking1() {
  if (auto* v = vfx()) v->OnStriking(Utilities::PLAYER_STRIKING_1_ANIMATION);
  enemyHitSound();
}
void PlayerAnimationEventsTriggerer::OnStartAttacking2() {
  if (auto* v = vfx()) v->OnStriking(Utilities::PLAYER_STRIKING_2_ANIMATION);
  enemyHitSound();
}
// Attacks 3 and 4 start with the slash sound and leave the enemy-hit sound to OnAttacked3 and
// OnAttacked4, whereas attacks 1 and 2 play the hit sound right at their start.
void PlayerAnimationEventsTriggerer::OnStartAttacking3() {
  if (auto* v = vfx()) v->OnStriking(Utilities::PLAYER_STRIKING_3_ANIMATION);
  slashSound();
}
void PlayerAnimationEventsTriggerer::OnStartAttacking4() {
  if (auto* v = vfx()) v->OnStriking(Utilities::PLAYER_STRIKING_4_ANIMATION);
  slashSound();
}

void PlayerAnimationEventsTriggerer::OnAttacked3(USUAL_BOSS_VULNERABLE_PART part) {
  // The false marks the blow as not perfect, for the striker and for the boss's slash effect
  // alike.
  if (auto* s = striker()) s->OnUsualStrikedVsBoss(false, part);
  bossSlashed(*this, false, part);
  enemyHitSound();
}
void PlayerAnimationEventsTriggerer::OnAttacked4(USUAL_BOSS_VULNERABLE_PART part) {
  OnAttacked3(part);
}

void PlayerAnimationEventsTriggerer::OnAttackedPerfect(USUAL_BOSS_VULNERABLE_PART part) {
  // Uses the same striker call as an ordinary blow, with true for perfect; the two handlers below
  // go to striker methods of their own.
  if (auto* s = striker()) s->OnUsualStrikedVsBoss(true, part);
  bossSlashed(*this, true, part);
  if (auto* v = vfx()) v->OnStriking(Utilities::PLAYER_STRIKING_PERFECT_ANIMATION);
  enemyHitSound();
}

// Plays no hero strike effect, unlike OnPerfectStriked. In both, the striker is told last, after
// the slash and the sound have been started.
void PlayerAnimationEventsTriggerer::OnPerfectStrikeDealingDamage(USUAL_BOSS_VULNERABLE_PART part) {
  bossSlashed(*this, true, part);
  enemyHitSound();
  if (auto* s = striker()) s->OnPerfectStrikeDealingDmg(part);
}

void PlayerAnimationEventsTriggerer::OnPerfectStriked(USUAL_BOSS_VULNERABLE_PART part) {
  if (auto* v = vfx()) v->OnStriking(Utilities::PLAYER_STRIKING_PERFECT_ANIMATION);
  bossSlashed(*this, true, part);
  enemyHitSound();
  if (auto* s = striker()) s->OnPerfectStriked(part);
}
