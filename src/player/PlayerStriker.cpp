/*
 * Runs the hero's fights: short automatic ones with enemies on the track, and a tap-driven one
 * with the boss. A track fight stalls the mover, takes the enemy's attack off the hero's, and ends
 * after a computed time in a win or in death, while the frame step supplies the strikes. For the
 * boss, the battle cry has to come first, as it fetches the boss, and the start of the fighting
 * then opens striking. Taps fill a draining gauge and start strikes; separate callbacks deal the
 * damage and set the timer that allows the next strike.
 */
#include "player/PlayerStriker.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "audio/SoundManager.h"
#include "camera/CamerasController.h"
#include "core/SaveGame.h"
#include "core/Utilities.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "flow/GameMaster.h"
#include "flow/UIControllerIngame.h"
#include "player/EndgameLinks.h"
#include "player/IOnWayEnemy.h"
#include "player/PlayerAnimator.h"
#include "player/PlayerController.h"
#include "player/PlayerIngameWardrobe.h"
#include "player/PlayerMover.h"
#include "player/PlayerVFX.h"
#include "player/WeaponInfo.h"
#include "services/analytics/Analytics.h"

namespace {
constexpr const char* kHitBossFirstTimeKey = "isHitBossFirstTime";

PlayerController* hero() { return PlayerController::Instance(); }
PlayerAnimator* heroAnimator() { return hero() ? hero()->PlayerAnimator() : nullptr; }
SoundManager* sound() { return SoundManager::instance(); }
CamerasController* cams() { return CamerasController::Instance(); }
bool heroAlive() { return hero() && !hero()->IsDead(); }
}  // namespace

// With these defaults a gauge of 50 gives x = 5: a tap adds 7.5 and the drain is 12.5 per second.
// The fuller the gauge, the harder it is to raise.
PlayerStriker::PlayerStriker() {
  // Gauge gain per tap and drain per second as functions of gauge / 10; content tunes them.
  powIncreasingPerTapCurve =
      ContentCurve(engine::tween::AnimationCurve::linear(0.f, 10.f, 10.f, 5.f));
  powDecreasingSpeedCurve =
      ContentCurve(engine::tween::AnimationCurve::linear(0.f, 5.f, 10.f, 20.f));
}

void PlayerStriker::reflect(engine::FieldIO& io) {
  engine::field(io, "onWayFightingMinDuration", onWayFightingMinDuration);
  engine::field(io, "onWayFightingMaxDuration", onWayFightingMaxDuration);
  engine::field(io, "onWayFightingAtkAtMinDuration", onWayFightingAtkAtMinDuration);
  engine::field(io, "onWayFightingAtkAtMaxDuration", onWayFightingAtkAtMaxDuration);
  engine::field(io, "onWayTimePerStrike", onWayTimePerStrike);
  engine::field(io, "endgameMaxHits", endgameMaxHits);
  engine::field(io, "endgameMaxTimePerAttack", endgameMaxTimePerAttack);
  engine::field(io, "endgameMinTimePerAttack", endgameMinTimePerAttack);
  engine::field(io, "endgameAttackAnimOriginDuration", endgameAttackAnimOriginDuration);
  engine::field(io, "powIncreasingPerTapCurve", powIncreasingPerTapCurve);
  engine::field(io, "powDecreasingSpeedCurve", powDecreasingSpeedCurve);
  engine::field(io, "beingHittedAnimDuration", beingHittedAnimDuration);
  engine::field(io, "turningSpeed", turningSpeed);
  engine::field(io, "normalStrikingFeedback", normalStrikingFeedback);
}

float PlayerStriker::now() const { return engine::Engine::get().time().time(); }

// The boss is stored as a plain component reference, and the cast recovers its interface. The
// result is null before the battle cry or when no boss was found, so callers check it.
IBossContainer* PlayerStriker::BossContainer() const {
  return dynamic_cast<IBossContainer*>(bossContainer_.get());
}

void PlayerStriker::start() {
  isHitBossFirstTime_ = Runner::Core::SaveGame::Load(kHitBossFirstTimeKey, false);
}

// --- On the track ---

void PlayerStriker::OnHitBoxCollided(IOnWayEnemy& enemy, const glm::vec3& enemyPosition) {
  auto* pc = hero();
  if (!pc || pc->IsDead()) return;
  // In chaos form contact starts no fight: the enemy is told at once, with no stall and no attack
  // subtracted here.
  if (pc->IsInChaosForm()) {
    pc->OnContactInChaosForm();
    enemy.OnTouchedPlayer(-1000);  // swept away
    return;
  }
  startOnWayFight(enemy, enemyPosition);
}

void PlayerStriker::OnDetectedEnemyInChaosForm() {
  if (heroAlive()) onWayStrike();
}

void PlayerStriker::startOnWayFight(IOnWayEnemy& enemy, const glm::vec3& enemyPosition) {
  auto* pc = hero();
  const glm::vec3 self = pc->transform().position();
  onWayEnemyPos_ = enemyPosition;
  // Height is left out, so the model turns towards the enemy without tilting.
  lookRotation_ = {enemyPosition.x - self.x, 0.f, enemyPosition.z - self.z};
  isFightingOnWay_ = true;
  if (auto* vfx = pc->playerVFX.get()) vfx->OnAttackChanged(false);
  if (auto* a = heroAnimator()) a->SetOnWayFighting(true);

  // Both attacks are read before the enemy is told of the contact and before the sequence lowers
  // the hero's, so the whole fight uses the values at contact.
  const int heroAttack = pc->Attack();
  const int enemyAttack = enemy.Attack();
  const int m = std::min(heroAttack, enemyAttack);
  const float lo = float(onWayFightingAtkAtMinDuration), hi = float(onWayFightingAtkAtMaxDuration);
  // The weaker side sets the length. With limits 10 and 110 and attacks of 60 and 500, m is 60 and
  // t is 0.5, halfway between the shortest and longest duration. If the limits don't form a range,
  // t = 1 avoids a division by zero and gives the longest.
  const float t = hi > lo ? (std::clamp(float(m), lo, hi) - lo) / (hi - lo) : 1.f;
  onWayFightingSceneDuration_ =
      onWayFightingMinDuration + (onWayFightingMaxDuration - onWayFightingMinDuration) * t;

  if (auto* mover = pc->PlayerMover()) {
    mover->StallRunningTemporarily(onWayFightingSceneDuration_);
    mover->LockInputTemporarily(onWayFightingSceneDuration_);
  }
  if (auto* a = heroAnimator()) a->SetStrikeBackToIdle(true);
  enemy.OnTouchedPlayer(heroAttack);
  startCoroutine(OnWayFightSequence(enemyAttack, onWayFightingSceneDuration_));
}

engine::Coroutine PlayerStriker::OnWayFightSequence(int enemyAttack, float duration) {
  if (auto* pc = hero()) {
    // The attack drops at the start, but the outcome is read after the wait. If nothing else
    // changes it, 50 against 30 leaves 20 and wins, while 30 against 30 leaves 0, so a tie is
    // lost.
    pc->SetAttack(std::max(pc->Attack() - enemyAttack, 0));
    pc->RescaleOnFightingOnWayEnemy(duration);
  }
  co_await engine::WaitForSeconds{duration};
  onWayFightEnd(enemyAttack);
}

void PlayerStriker::onWayFightEnd(int enemyAttack) {
  // The fighting state is cleared before the death test, so a hero who died during the wait
  // doesn't stay in it.
  isFightingOnWay_ = false;
  if (auto* a = heroAnimator()) {
    a->SetOnWayFighting(false);
    a->SetStrikeBackToIdle(false);
  }
  auto* pc = hero();
  if (!pc || pc->IsDead()) return;
  if (pc->Attack() > 0) {
    if (auto* a = heroAnimator()) a->PlayAnimation(Utilities::PLAYER_RUNNING_ANIMATION, 0.f);
    pc->OnSlayedOnWayEnemy();
    // Integer division: an enemy attack of 37 pays 3, and one below 10 pays 0.
    if (auto* gm = GameMaster::Instance()) gm->OnPlayerCollectedGold(enemyAttack / 10);
    if (auto* ui = UIControllerIngame::Instance()) ui->OnCollectedGoldInstantly();
  } else {
    pc->TakeFatalDamage(DYING_TYPE::FORCED_BACK);
    if (auto* vfx = pc->playerVFX.get()) vfx->OnBeingHitted();
  }
}

void PlayerStriker::onWayStrike() {
  // One pick chooses both animation and sound, so the two stay matched.
  const int pick = engine::Engine::get().random().range(1, 3);
  if (auto* a = heroAnimator())
    a->SetAnimatorTrigger(pick == 1 ? Utilities::PLAYER_STRIKING_1_TRIGGER_ANIMATION
                                    : Utilities::PLAYER_STRIKING_2_TRIGGER_ANIMATION);
  if (auto* s = sound()) {
    if (pick == 2)
      s->PlayEffectSlashSpin();
    else
      s->PlayEffectSlash();
  }
  startCoroutine(TinyShakeLater());
  // The frame step strikes again once this moment has passed. A new fight therefore opens with a
  // strike at once, unless the last one was too recent.
  onWayNextStrikeTime_ = now() + onWayTimePerStrike;
  // Contact in chaos form starts no fight whose end could report the kill, so the strike reports
  // it.
  if (auto* pc = hero(); pc && pc->IsInChaosForm()) pc->OnSlayedOnWayEnemy();
}

engine::Coroutine PlayerStriker::TinyShakeLater() {
  co_await engine::WaitForSeconds{0.2f};
  if (auto* c = cams()) c->ShakeTiny();
}

void PlayerStriker::turnModel(const glm::vec3& direction) {
  auto* a = heroAnimator();
  auto* model = a && a->selfAnimator ? &a->selfAnimator->transform() : nullptr;
  // A direction of almost no length has no usable angle, so the model keeps its rotation.
  if (!model || glm::dot(direction, direction) < 1e-8f) return;
  // The angle is measured from +Z: straight ahead gives 0 and +X gives 90 degrees.
  const glm::quat look =
      glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.f, 1.f, 0.f));
  // The cap at 1 makes a long frame land on the target rotation instead of turning past it.
  const float f = std::clamp(engine::Engine::get().time().deltaTime() * turningSpeed, 0.f, 1.f);
  model->setLocalRotation(glm::slerp(model->localRotation(), look, f));
}

// --- Endgame ---

void PlayerStriker::StartEndgameBattleCry() {
  endgameStrikable_ = false;
  if (auto* boss = EndgameBoss(*this)) {
    if (auto* c = dynamic_cast<engine::Component*>(boss)) bossContainer_ = c->ref();
  }
}

void PlayerStriker::StartEndgameFighting() {
  updateAttackSpeed();
  endgameStrikable_ = true;
  if (auto* a = heroAnimator()) a->SetStrikeBackToIdle(true);
  currentPowValue_ = 0.f;
}

// An empty gauge gives the longest time per attack, a full one the shortest. The animation is
// scaled to fit: one of 1 s in a slot of 0.5 s plays at 2. Both time limits must stay above zero,
// since their blend is the divisor.
void PlayerStriker::updateAttackSpeed() {
  const float f = std::clamp(currentPowValue_ / 100.f, 0.f, 1.f);
  currentEndgameTimePerAttack_ =
      endgameMaxTimePerAttack + (endgameMinTimePerAttack - endgameMaxTimePerAttack) * f;
  endgameAttackAnimMultiplier_ = endgameAttackAnimOriginDuration / currentEndgameTimePerAttack_;
  if (auto* a = heroAnimator()) a->SetStrikingAnimationMultiplier(endgameAttackAnimMultiplier_);
}

void PlayerStriker::update() {
  auto* gm = GameMaster::Instance();
  if (!gm) return;
  const float dt = engine::Engine::get().time().deltaTime();

  if (gm->IsIngameIn(INGAME_MODE::RUNNING)) {
    if (isFightingOnWay_) {
      if (now() >= onWayNextStrikeTime_ && heroAlive()) onWayStrike();
      turnModel(lookRotation_);
    } else if (heroAlive()) {
      turnModel({0.f, 0.f, 1.f});
    }
    return;
  }

  if (!gm->IsIngameIn(INGAME_MODE::ENDGAME_FIGHTING) || !heroAlive()) return;
  // One timer serves both locks: it reopens striking and also ends the input lock set by a perfect
  // strike.
  if (endgameStrikabilityTimerActivated_ && now() >= releasingEndgameStrikabilityTime_) {
    endgameStrikabilityTimerActivated_ = false;
    endgameStrikable_ = true;
    endgameInputLocked_ = false;
  }
  // Gain and drain are both read from the gauge before this frame's drain, and the gain is kept
  // for a tap handled below. With the default curves and a 0.02 s frame, 50 drains to 49.75, and a
  // tap then brings it to 57.25.
  const float x = currentPowValue_ / 10.f;
  currentPowDecreasingOverTime_ = powDecreasingSpeedCurve.Evaluate(x);
  currentPowIncreasingPerTap_ = powIncreasingPerTapCurve.Evaluate(x);
  currentPowValue_ = std::clamp(currentPowValue_ - currentPowDecreasingOverTime_ * dt, 0.f, 100.f);

  if (!endgameInputLocked_) {
    if (const auto& input = engine::Engine::get().service<engine::input::Input>();
        input.touchCount() > 0) {
      // Just the first touch is looked at, and only as it begins, so holding a finger down doesn't
      // repeat the tap.
      const auto& touch = input.touches().front();
      if (touch.phase == engine::input::TouchPhase::Began &&
          !engine::ui::isPointerOverUI(touch.fingerId))
        TryToHitBoss();
    }
  }
  updateAttackSpeed();
}

void PlayerStriker::TryToHitBoss() {
  auto* gm = GameMaster::Instance();
  if (!isHitBossFirstTime_ && gm && gm->currentRealLevel && gm->currentRealLevel->Value() == 1) {
    Analytics::LogEvent("Behaviour_hit_boss_area_first_time");
    isHitBossFirstTime_ = true;
    Runner::Core::SaveGame::Save(kHitBossFirstTimeKey, true);
  }
  // The gauge grows before the test below, so taps made during a normal strike still count towards
  // a perfect one.
  currentPowValue_ = std::clamp(currentPowValue_ + currentPowIncreasingPerTap_, 0.f, 100.f);
  auto* pc = hero();
  if (!endgameStrikable_ || !pc || pc->IsArmored()) return;

  // Closed until the release timer runs out, so further taps can't start a second strike over this
  // one.
  endgameStrikable_ = false;
  // With the default curves, a gauge of 95 drains to 94.615 in a 0.02 s frame and a tap adds 5.25.
  // The 99.865 passes the test, so the gauge is spent and the perfect strike starts.
  if (currentPowValue_ >= 99.5f) {
    currentPowValue_ = 0.f;
    auto* wardrobe = pc->PlayerIngameWardrobe();
    auto* weapon = wardrobe ? wardrobe->weaponInfo.get() : nullptr;
    // Without a worn weapon's info, a default WeaponInfo supplies the duration.
    pc->BeArmoredTemporarily(weapon ? weapon->perfectStrikeAnimDuration
                                    : WeaponInfo{}.perfectStrikeAnimDuration);
    if (auto* boss = BossContainer()) boss->OnPlayerStartingPerformingAPerfectStrike();
    if (auto* a = heroAnimator())
      a->SetAnimatorTrigger(Utilities::PLAYER_STRIKING_PERFECT_TRIGGER_ANIMATION);
    // Unlike a normal strike, this one also stops taps from filling the gauge until the timer
    // releases it.
    endgameInputLocked_ = true;
  } else {
    const int pick = engine::Engine::get().random().range(1, 3);
    if (auto* a = heroAnimator())
      a->PlayAnimation(pick == 1 ? Utilities::PLAYER_STRIKING_3_ANIMATION
                                 : Utilities::PLAYER_STRIKING_4_ANIMATION,
                       0.15f);
  }
}

void PlayerStriker::damageBoss(float hits, USUAL_BOSS_VULNERABLE_PART part) {
  // Damage goes out as a negative share of the maximum hits: 3 hits of 20 give -0.15. The lower
  // bound of 1 prevents a division by zero.
  if (auto* boss = BossContainer())
    boss->OnBeingHitByPlayer(-hits / float(std::max(endgameMaxHits, 1)), part);
}

void PlayerStriker::shakeByBossLife() {
  // Reads the health that is left, so it has to be called after the damage was dealt.
  auto* boss = BossContainer();
  auto* c = cams();
  if (!boss || !c) return;
  if (boss->CurrentHp() > 0.f)
    c->ShakeSmall();
  else
    c->ShakeMedium();
}

void PlayerStriker::OnUsualStrikedVsBoss(bool perfectAttack, USUAL_BOSS_VULNERABLE_PART part) {
  // Damage comes first, because the shake and the defeat test below both depend on the boss's
  // health after the hit.
  damageBoss(perfectAttack ? 3.f : 1.f, part);
  if (perfectAttack) shakeByBossLife();
  ReleaseEndgameStrikability(perfectAttack ? 0.5f : 0.2f);
  auto* boss = BossContainer();
  if (boss && boss->CurrentHp() <= 0.f && boss->BossType() == BOSS_TYPE::USUAL_BOSS)
    startCoroutine(SlowMotion());
}

engine::Coroutine PlayerStriker::SlowMotion() {
  auto& time = engine::Engine::get().time();
  time.setTimeScale(0.3f);
  co_await engine::WaitForSeconds{0.4f};
  time.setTimeScale(1.f);
}

// Deals a partial hit of a perfect strike and leaves the release timer alone; OnPerfectStriked
// deals the final one and sets the timer.
void PlayerStriker::OnPerfectStrikeDealingDmg(USUAL_BOSS_VULNERABLE_PART part) {
  auto* pc = hero();
  auto* wardrobe = pc ? pc->PlayerIngameWardrobe() : nullptr;
  auto* weapon = wardrobe ? wardrobe->weaponInfo.get() : nullptr;
  damageBoss(
      float(weapon ? weapon->perfectStrikePartialDamage : WeaponInfo{}.perfectStrikePartialDamage),
      part);
}

void PlayerStriker::OnPerfectStriked(USUAL_BOSS_VULNERABLE_PART part) {
  auto* pc = hero();
  auto* wardrobe = pc ? pc->PlayerIngameWardrobe() : nullptr;
  auto* weapon = wardrobe ? wardrobe->weaponInfo.get() : nullptr;
  damageBoss(
      float(weapon ? weapon->perfectStrikeFinalDamage : WeaponInfo{}.perfectStrikeFinalDamage),
      part);
  shakeByBossLife();
  ReleaseEndgameStrikability(0.5f);
}

void PlayerStriker::OnNormalStrikedCallback() {
  if (auto* fb = normalStrikingFeedback.get()) fb->playFeedbacks();
}

// With a release pending at 10.5, a call at 10.2 asking for 0.2 s gives 10.4, and 10.5 stands. The
// frame step acts on it only during the endgame fight with the hero alive.
void PlayerStriker::ReleaseEndgameStrikability(float delayTime) {
  const float at = now() + delayTime;
  // The release is only ever moved later.
  if (!endgameStrikabilityTimerActivated_ || at > releasingEndgameStrikabilityTime_)
    releasingEndgameStrikabilityTime_ = at;
  endgameStrikabilityTimerActivated_ = true;
}

void PlayerStriker::OnBeingHitByBoss() {
  auto* pc = hero();
  if (!pc || pc->CurrentHp() <= 0.f) return;
  if (auto* boss = BossContainer()) boss->PlayHittedPlayerFeedback();
  if (auto* a = heroAnimator()) a->SetAnimatorTrigger(Utilities::PLAYER_BE_HIT_TRIGGER_ANIMATION);
  // Being hit closes striking at once, even if it was open. It reopens after the hit animation's
  // time, or later if a later release was already pending.
  endgameStrikable_ = false;
  ReleaseEndgameStrikability(beingHittedAnimDuration);
}
