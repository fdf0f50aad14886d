/*
 * Declares the hero component that level objects, the game flow and the endgame call into. Callers
 * report events through the public methods; the private coroutines spread the consequences over
 * time, and the getters expose the resulting state. Power, size and health are separate values:
 * attack_ drives currentScale_, while health falls to zero only for a death. Links to other
 * components are references that may be empty, so the accessors can return null.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/GameMasterLinks.h"
#include "messaging/Channels.h"
#include "messaging/Variable.h"
#include "player/ContentCurve.h"
#include "player/DyingType.h"
#include "player/EmpoweringType.h"

class PlayerMover;
class PlayerStriker;
class PlayerAnimator;
class PlayerIngameWardrobe;
class PlayerVFX;
class PlayerAttackDisplayer;
class PlayerFeedbacks;
class PlayerDynamicCheckPoint;
class ScaleTweenPlayer;
namespace engine::feedback {
class FeedbackPlayer;
}

// The hero: its power (Attack) and the size that follows it, its life, what a hazard's hit does,
// the death and revive sequences, kill streaks, power gates, the mushroom chaos form, the last
// checkpoint, and its endgame sequences. Scene-local singleton (the most recently created wins).
class PlayerController : public engine::Component, public IGameMasterPlayer {
 public:
  static PlayerController* Instance();

  engine::Ref<PlayerFeedbacks> playerFeedbacks;
  engine::Ref<PlayerVFX> playerVFX;
  engine::Ref<PlayerAttackDisplayer> playerAttackDisplayer;
  engine::Ref<engine::GameObject> collectibleAttractiveBox;  // on only in chaos form
  // All of them play in chaos form, but UpdateSelfScale adjusts only the first one's animations to
  // the current size.
  std::vector<engine::Ref<ScaleTweenPlayer>> scalableParts;

  ContentCurve scalingCurve;  // normalised power -> normalised size
  float minScale = 0.6f, maxScale = 2.f;
  int atkAtMinScale = 2, atkAtMaxScale = 100;

  std::shared_ptr<GameEvent> onTapToPlayEvent;
  std::shared_ptr<ComboEnumGameEvent> onComboEvent;
  std::shared_ptr<StringGameEvent> onDefeatEvent;
  std::shared_ptr<GameEvent> onTransformingEvent;
  std::shared_ptr<EndGameEventGameEvent> _endgameCallUIEvent;
  std::shared_ptr<IntGameEvent> CountdownEvent;
  std::shared_ptr<IntVariable> CurrentAttackLevel, CurrentIncomeLevel;

  PlayerController();

  // Companions.
  ::PlayerMover* PlayerMover() const;
  ::PlayerStriker* PlayerStriker() const;
  ::PlayerAnimator* PlayerAnimator() const;
  ::PlayerIngameWardrobe* PlayerIngameWardrobe() const;

  bool IsArmored() const { return isArmored_; }
  bool IsDead() const { return isDead_; }
  bool IsInChaosForm() const { return isInChaosForm_; }
  bool SecondChanceAvailable() const { return secondChanceAvailable_; }
  DYING_TYPE DyingType() const { return dyingType_; }
  int Attack() const { return attack_; }
  // Changes the number alone. Label and body follow once RescaleOnFightingOnWayEnemy() or
  // UpdateSelfScale() is called.
  void SetAttack(int a) { attack_ = a; }
  int StartingAttack() const { return startingAttack_; }
  int SavedAttack() const { return savedAttack_; }
  // The size the current power calls for. The model may still be on its way there, and the chaos
  // form and endgame sizes are not reflected in it.
  float CurrentScale() const { return currentScale_; }
  float StartingScale() const { return startingScale_; }
  float MaxHp() const { return maxHp_; }
  float CurrentHp() const { return currentHp_; }
  int SlayedEnemies() const { return slayedEnemies_; }
  int CurrentStreak() const { return currentStreak_; }
  PlayerDynamicCheckPoint* DynamicCheckPoint() const;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  // Not always fatal: a hero grown beyond its starting scale loses half its power instead, unless
  // it is falling.
  void TakeFatalDamage(DYING_TYPE _dyingType);
  void ChangeCurrentHp(float _changeAmountRatio);
  void BeArmoredTemporarily(float _duration);
  void OnBeingEmpowered(EMPOWERING_TYPE _empoweringType, int _empoweringValue);
  void OnSlayedOnWayEnemy();
  void RescaleOnFightingOnWayEnemy(float _animatingDuration);
  void OnContactInChaosForm();
  void OnKeyCollected() override;
  void OnCollectedMushroom(float _chaosFormDuration, float _newSpeedRatio) override;
  // Stops a running death sequence and starts the countdown. It does not check the second chance
  // itself, so the caller has to.
  void DoRevive() override;
  void GotCheckPoint(PlayerDynamicCheckPoint& _playerDynamicCheckPoint);
  void OnUpdateAttackLevel();
  void OnUpdateIncomeLevel();
  void UpdateSelfScale(float duration, bool flashing);

  // Endgame.
  void OnBrakingBeforeBossArea();
  void OnEndgameTriggering() override;
  void StartEndgameFighting() override;
  void OnBeingHitByBoss();
  void OnEndgameAfterFighting();

 private:
  void OnTapToPlay();
  void processDeath();
  void endDeath();
  engine::Coroutine FallDeathSequence();
  engine::Coroutine KnockBackDeathSequence();
  engine::Coroutine ReviveSequence();
  engine::Coroutine ChaosFormSequence(float duration, float speedRatio);
  engine::Coroutine BattleCrySequence();
  engine::Coroutine TreasureDance();
  engine::Coroutine HighStrikerWalk();
  engine::Coroutine PrincessRescue();
  engine::Coroutine BossShellKick();
  engine::Transform* model() const;
  engine::Transform* vfxRoot() const;
  void moveTo(const glm::vec3& target, float duration);
  void FlashBodyAndHat();
  float now() const;

  // The leading :: names the class. Inside PlayerController the bare name means the accessor
  // method.
  engine::Ref<::PlayerMover> mover_;
  engine::Ref<::PlayerStriker> striker_;
  engine::Ref<::PlayerAnimator> animator_;
  engine::Ref<::PlayerIngameWardrobe> wardrobe_;
  engine::Ref<PlayerDynamicCheckPoint> dynamicCheckPoint_;
  bool isArmored_ = false;
  bool secondChanceAvailable_ = true;
  bool isDead_ = false;
  bool isInChaosForm_ = false;
  // Set once update() has handled a death and cleared by a revive. isDead_ is the state others
  // see; this one guards against handling the same death twice.
  bool isDeadProcessed_ = false;
  // A death through ChangeCurrentHp() sets no type, so before any fatal hit it takes the
  // knock-back path.
  DYING_TYPE dyingType_ = DYING_TYPE::FORCED_BACK;
  // Used for a revive only when a checkpoint is set, and GotCheckPoint() writes both together, so
  // this default never reaches a revived hero.
  int savedAttack_ = 20;
  float startingScale_ = 1.f;
  int startingAttack_ = 20;
  float currentScale_ = 1.f;
  int attack_ = 20;
  // One point in the run, so a single fatal hit empties it. The boss fight replaces both with the
  // boss's hit count.
  float maxHp_ = 1.f, currentHp_ = 1.f;
  // Starts below any game time, so the first kill opens a new streak.
  float streakExpireTime_ = -1.f;
  int slayedEnemies_ = 0;
  int currentStreak_ = 0;
  float armorExpirationTime_ = 0.f;
  bool gotFirstAbsorbing_ = false;
  // Kept so that a revive can stop a death still playing, and a second mushroom the form already
  // running.
  engine::CoroutineHandle deathSequence_, chaosSequence_;
  engine::Ref<engine::feedback::FeedbackPlayer> flash_;  // made at the first flash
};
