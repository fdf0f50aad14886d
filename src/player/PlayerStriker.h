#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "flow/EndgameTypes.h"
#include "player/ContentCurve.h"

class IOnWayEnemy;
class IBossContainer;

// The hero's fighting: short automatic fights with enemies standing on the track (the enemy's
// attack is taken from the hero's; the hero wins if any is left), and the endgame boss fight,
// where each tap charges a power gauge and strikes, and a tap on a full gauge strikes perfectly.
class PlayerStriker : public engine::Component {
 public:
  float onWayFightingMinDuration = 0.5f, onWayFightingMaxDuration = 1.5f;
  int onWayFightingAtkAtMinDuration = 10, onWayFightingAtkAtMaxDuration = 50;
  float onWayTimePerStrike = 0.5f;
  int endgameMaxHits = 3;
  float endgameMaxTimePerAttack = 1.5f, endgameMinTimePerAttack = 0.35f;
  float endgameAttackAnimOriginDuration = 0.75f;
  ContentCurve powIncreasingPerTapCurve, powDecreasingSpeedCurve;  // of gauge / 10
  float beingHittedAnimDuration = 0.4f;
  float turningSpeed = 10.f;
  engine::Ref<engine::feedback::FeedbackPlayer> normalStrikingFeedback;

  PlayerStriker();

  bool EndgameStrikable() const { return endgameStrikable_; }
  bool IsFightingOnWay() const { return isFightingOnWay_; }
  float OnWayFightingSceneDuration() const { return onWayFightingSceneDuration_; }
  float CurrentEndgameTimePerAttack() const { return currentEndgameTimePerAttack_; }
  float EndgameAttackAnimMultiplier() const { return endgameAttackAnimMultiplier_; }
  float CurrentPowValue() const { return currentPowValue_; }
  void SetCurrentPowValue(float v) { currentPowValue_ = v; }
  bool EndgameInputLocked() const { return endgameInputLocked_; }
  IBossContainer* BossContainer() const;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void update() override;

  // An enemy's collider entered the hero's front hit box.
  void OnHitBoxCollided(IOnWayEnemy& onWayEnemy, const glm::vec3& enemyPosition);
  // An enemy entered the wide detector while in chaos form.
  void OnDetectedEnemyInChaosForm();
  void OnNormalStrikedCallback();
  void StartEndgameBattleCry();
  void StartEndgameFighting();
  void OnUsualStrikedVsBoss(bool perfectAttack, USUAL_BOSS_VULNERABLE_PART vulnerablePart);
  void OnPerfectStrikeDealingDmg(USUAL_BOSS_VULNERABLE_PART vulnerablePart);
  void OnPerfectStriked(USUAL_BOSS_VULNERABLE_PART vulnerablePart);
  void ReleaseEndgameStrikability(float delayTime);
  void OnBeingHitByBoss();

 private:
  void startOnWayFight(IOnWayEnemy& enemy, const glm::vec3& enemyPosition);
  engine::Coroutine OnWayFightSequence(int enemyAttack, float duration);
  void onWayFightEnd(int enemyAttack);
  void onWayStrike();
  engine::Coroutine TinyShakeLater();
  engine::Coroutine SlowMotion();
  void TryToHitBoss();
  void updateAttackSpeed();
  void turnModel(const glm::vec3& direction);
  void damageBoss(float hits, USUAL_BOSS_VULNERABLE_PART part);
  void shakeByBossLife();
  float now() const;

  bool endgameStrikable_ = false;
  bool isFightingOnWay_ = false;
  float onWayFightingSceneDuration_ = 1.5f;
  float onWayNextStrikeTime_ = 0.f;
  float currentEndgameTimePerAttack_ = 1.5f;
  float endgameAttackAnimMultiplier_ = 1.f;
  bool endgameInputLocked_ = false;
  float currentPowValue_ = 0.f;
  float currentPowIncreasingPerTap_ = 0.f, currentPowDecreasingOverTime_ = 0.f;
  glm::vec3 onWayEnemyPos_{0.f};
  glm::vec3 lookRotation_{0.f, 0.f, 1.f};
  float releasingEndgameStrikabilityTime_ = 0.f;
  bool endgameStrikabilityTimerActivated_ = false;
  bool isHitBossFirstTime_ = false;
  engine::Ref<engine::Component> bossContainer_;  // a component implementing IBossContainer
};
