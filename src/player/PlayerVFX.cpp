/*
 * Turns events of the hero's run and fights into particle effects, sounds and feedbacks. Most
 * handlers play a single effect object once, while the speed and rainbow trails are switched on by
 * one event and off by a later one. Strikes are chosen by animation id and also reach the sound
 * manager and a feedback player. Effect objects come from content through reflect; only the camera
 * may be replaced at start.
 */
#include "player/PlayerVFX.h"

#include "audio/SoundManager.h"
#include "camera/CamerasController.h"
#include "core/Utilities.h"
#include "player/Effects.h"
#include "player/PlayerController.h"
#include "player/PlayerStriker.h"

void PlayerVFX::reflect(engine::FieldIO& io) {
  engine::field(io, "mainCamera", mainCamera);
  engine::field(io, "brakingVFX", brakingVFX);
  engine::field(io, "smokeLandingVFX", smokeLandingVFX);
  engine::field(io, "mushroomFX", mushroomFX);
  engine::field(io, "trailRainbowFX", trailRainbowFX);
  engine::field(io, "slash1", slash1);
  engine::field(io, "slash2", slash2);
  engine::field(io, "slash3", slash3);
  engine::field(io, "slash4", slash4);
  engine::field(io, "perfectAttack", perfectAttack);
  engine::field(io, "buffAtkFX", buffAtkFX);
  engine::field(io, "debuffAtkFX", debuffAtkFX);
  engine::field(io, "onHitted", onHitted);
  engine::field(io, "deathFX", deathFX);
  engine::field(io, "dashSideFX", dashSideFX);
  engine::field(io, "speedUpTrailFollowCamera", speedUpTrailFollowCamera);
  engine::field(io, "playerDamChan", playerDamChan);
  engine::field(io, "perfectHittedFeedback", perfectHittedFeedback);
}

// The live camera takes the place of the reflected one. Without a cameras controller, or when it
// has no camera, the value from content is kept.
void PlayerVFX::start() {
  if (auto* cams = CamerasController::Instance(); cams && cams->mainCamera)
    mainCamera = cams->mainCamera->gameObject().ref();
}

void PlayerVFX::OnLanding() { PlayEffect(smokeLandingVFX); }

// The trail goes on at once at take-off but off through a coroutine, so it lingers 0.1 s after the
// jump ends.
void PlayerVFX::OnJumping(bool jumping) {
  if (jumping)
    SetEffectActive(speedUpTrailFollowCamera, true);
  else
    DelayDisableJumpingTrail();
}

void PlayerVFX::DelayDisableJumpingTrail() { startCoroutine(TrailOffLater()); }

engine::Coroutine PlayerVFX::TrailOffLater() {
  co_await engine::WaitForSeconds{0.1f};
  SetEffectActive(speedUpTrailFollowCamera, false);
}

void PlayerVFX::OnAttackChanged(bool buffAtk) { PlayEffect(buffAtk ? buffAtkFX : debuffAtkFX); }
// Income shares the attack's pair of effects, so a gain or a loss looks the same for both.
void PlayerVFX::OnIncomeChanged(bool buffAtk) { PlayEffect(buffAtk ? buffAtkFX : debuffAtkFX); }
void PlayerVFX::OnBeingHitted() { PlayEffect(onHitted); }

// The rainbow trail stays active until OnRegressing turns it off; the mushroom effect is merely
// started.
void PlayerVFX::OnMetamorphosising() {
  SetEffectActive(trailRainbowFX, true);
  PlayEffect(mushroomFX);
}

void PlayerVFX::OnRegressing() { SetEffectActive(trailRainbowFX, false); }
void PlayerVFX::OnDeath() { PlayEffect(deathFX); }
void PlayerVFX::OnStartBraking() { PlayEffect(brakingVFX); }

void PlayerVFX::TonggleDamChan(bool isPlay) {
  if (isPlay)
    PlayEffect(playerDamChan);
  else
    StopEffect(playerDamChan);
}

void PlayerVFX::OnStriking(std::string_view id) {
  auto* sound = SoundManager::instance();
  // Shared by the four ordinary strikes, which differ only in their slash. The feedback belongs to
  // the striker, reached through the player controller; if either is absent the slash still plays.
  auto normalStrike = [&](const engine::Ref<engine::GameObject>& slash) {
    if (sound) sound->PlayEffectSlashImpact();
    auto* pc = PlayerController::Instance();
    if (auto* striker = pc ? pc->PlayerStriker() : nullptr) {
      if (auto* fb = striker->normalStrikingFeedback.get()) fb->playFeedbacks();
    }
    PlayEffect(slash);
  };
  if (id == Utilities::PLAYER_STRIKING_1_ANIMATION)
    normalStrike(slash1);
  else if (id == Utilities::PLAYER_STRIKING_2_ANIMATION)
    normalStrike(slash2);
  else if (id == Utilities::PLAYER_STRIKING_3_ANIMATION)
    normalStrike(slash3);
  else if (id == Utilities::PLAYER_STRIKING_4_ANIMATION)
    normalStrike(slash4);
  else if (id == Utilities::PLAYER_STRIKING_PERFECT_ANIMATION) {
    // The perfect strike has its own sound and takes its feedback from this component, not from
    // the striker. An id that matches none of the five does nothing.
    if (sound) sound->PlayEffectDeathBlow();
    if (auto* fb = perfectHittedFeedback.get()) fb->playFeedbacks();
    PlayEffect(perfectAttack);
  }
}
