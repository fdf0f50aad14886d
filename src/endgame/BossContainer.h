#pragma once
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "endgame/BossController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/tween/scene/ContentCurve.h"
#include "messaging/Channels.h"
#include "player/EndgameLinks.h"

// The endgame fight on the boss's side, in the endgame area.
//
// At the level's start it creates a random boss from its templates (a usual turtle boss or a
// treasure chest) at the director's spawn place. When the hero enters the boss area the boss's
// health becomes the striker's hit count and a usual boss makes its entry: it roars, jumps down
// to its stand and may then attack. Every frame of the fight it decides the result (its death
// first, then the hero's) and, while alive and facing an unarmoured hero, starts an attack when
// its cool-down allows and it has blows left (MaxHits). Its clips' events land the blows and
// drive its death, which plays out differently in each finale. A treasure boss only takes blows.
class BossContainer : public engine::Component, public IBossContainer {
 public:
  std::vector<std::shared_ptr<engine::Template>> usualBossTemplates, treasureBossTemplates;
  glm::quat bossRotation{1.f, 0.f, 0.f, 0.f};
  float bossScale = 1.f, treasureScale = 1.f;
  float Attack = 1.f;  // compared with the hero's attack at each landed blow
  int maxHits = 3;     // content "MaxHits"
  float attackCooldownTime = 2.f;
  float beHittedAnimDuration = 0.33f;
  engine::tween::ContentCurve jumpingCurve;
  engine::Ref<engine::GameObject> jumpDownFX, attackFX1, attackFX2, disappearingSmokeFX;
  engine::Ref<engine::feedback::FeedbackPlayer> hittedPlayerFeedback, bossLandingFeedback;
  std::shared_ptr<StringGameEvent> animAttackBoss;

  // The boss made for this level.
  ::BossController* BossController() const { return bossController_.get(); }
  float MaxHp() const { return maxHp_; }
  bool IsDead() const { return isDead_; }
  bool Strikable() const { return strikable_; }
  int DoneHitsCount() const { return doneHitsCount_; }
  float NextAttackTime() const { return nextAttackTime_; }

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  // Called once by the endgame director at the level's start.
  void GenerateUsualBoss();
  void GenerateTreasure();
  // The hero entered the boss area: the fight's health, then the boss's entry.
  void OnEndgameTriggering();

  // One of the boss's blows lands on the hero.
  void OnHittedPlayer();
  // Animation-driven steps: the landing, the kneeling and the end of the dying clip.
  void OnBossLandingFeedback();
  void OnTurtleBossKneeled();
  void OnTurtleBossCompletelyDied();

  int MaxHits() const override { return maxHits; }
  float CurrentHp() const override { return currentHp_; }
  BOSS_TYPE BossType() const override;
  void OnBeingHitByPlayer(float _changeAmountRatio,
                          USUAL_BOSS_VULNERABLE_PART _vulnerablePart) override;
  void OnPlayerStartingPerformingAPerfectStrike() override;
  void ShowSlashedVFX(bool _isPerfectStrike, USUAL_BOSS_VULNERABLE_PART _vulnerablePart) override;
  void PlayHittedPlayerFeedback() override;

 private:
  void generate(const std::vector<std::shared_ptr<engine::Template>>& templates,
                engine::GameObject* spawn, float scale, bool treasure);
  engine::animation::Animator* bossAnimator() const;
  void crossFade(const char* state, float duration) const;
  engine::Coroutine EntrySequence();
  void jumpToStand();
  void TryToAttack();
  void Die();
  void castleStep();
  void OnAnimAttackBoss(const std::string& name);
  float now() const;

  engine::Ref<::BossController> bossController_;
  float maxHp_ = 1.f, currentHp_ = 1.f;
  bool isDead_ = false, isDeadProcessed_ = false;
  bool strikable_ = false;
  float nextAttackTime_ = 0.f;
  int doneHitsCount_ = 0;
};
