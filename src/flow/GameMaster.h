#pragma once
#include <memory>
#include <vector>

#include "core/BaseItem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/GameState.h"
#include "messaging/Channels.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Variable.h"

// The level's state machine: the game state and its sub-modes, the rewards collected in the
// level, and, on a win, the two level counters. One per level scene (scene-local singleton,
// the most recently created one wins; found through the scenes of the running engine).
class IGameMasterPlayer;

class GameMaster : public engine::Component {
 public:
  static GameMaster* Instance();

  GAME_STATE CurrentGameState() const { return currentGameState_; }
  INGAME_MODE CurrentIngameMode() const { return currentIngameMode_; }
  MENU_MODE CurrentMenuMode() const { return currentMenuMode_; }
  // Written by the state machine and, in the death and revive sequences, by the hero.
  void SetCurrentGameState(GAME_STATE s) { currentGameState_ = s; }
  void SetCurrentIngameMode(INGAME_MODE m) { currentIngameMode_ = m; }
  void SetCurrentMenuMode(MENU_MODE m) { currentMenuMode_ = m; }
  bool IsIngameIn(INGAME_MODE m) const {
    return currentGameState_ == GAME_STATE::INGAME && currentIngameMode_ == m;
  }

  // Real levels 1..maxLevel are played in order, then drawn from randomMinLevel..randomMaxLevel.
  int maxLevel = 0;
  int randomMinLevel = 1;
  int randomMaxLevel = 1;

  std::shared_ptr<GameEvent> onSceneLoaded;               // raised at the start step
  std::shared_ptr<GameEvent> tapToPlayEvent;              // heard
  std::shared_ptr<RevieEventGameEvent> onPlayerReviving;  // heard
  std::shared_ptr<GameEvent> onPlayerRevived;             // raised when the revive ends
  std::shared_ptr<EndGameEventGameEvent> endgameUIEvent;  // raised on a win
  std::shared_ptr<GameEvent> onEndgameTriggered;          // heard

  std::shared_ptr<BoolVariable> isRetrying, isKeyCollected;
  std::shared_ptr<Runner::Core::BaseItem> goldRewardType, keyRewardType;
  std::shared_ptr<IntVariable> currentRealLevel, currentFakeLevel, currentFakeGold, currentFakeKey;
  std::shared_ptr<InventoryVariable> inventoryVariable;
  engine::Ref<engine::GameObject> quadCheGame;  // optional cover, hidden at tap to play

  // The level's rewards: gold first, then keys.
  const std::vector<Runner::Core::ItemWithQuantity>& IngameRewards() const {
    return ingameRewards_;
  }
  // Owned gold when the level was won, before the win's gold is added.
  int OriginGoldBeforeWinning() const { return originGoldBeforeWinning_; }
  bool ReachedBossAreaForTheFirstTime() const { return reachedBossAreaForTheFirstTime_; }
  // The gold multiplier the level was won with (0 until it is won).
  float WinningGoldMultiplier() const { return winningGoldMultiplier_; }

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;

  void OnPlayerCollectedGold(int _value);
  void OnPlayerCollectedKey();
  void OnPlayerCollectedMushroom(float _chaosFormDuration, float _newSpeedRatio);
  void OnPlayerDying();
  void OnPlayerDied(bool _secondChanceAvailable);
  void OnPlayerRevived();
  void OnEndgameFightingTriggering();
  void OnEndgameWinning();
  void OnEndgameLosing();
  void OnEndGameWinningCallBack(float _goldMult);

  // The level drawn once the fixed levels are used up (exposed for tests and tools).
  int GetRandomLevel() const;
  int GetRandomBonusLevel() const;

 private:
  void OnTapToPlay();
  void OnPlayerReviving();
  void OnEndgameTriggering();
  void OnEndgameFightingFinished(bool _winning);
  void IncreaseLevel();
  int fakeLevel() const { return currentFakeLevel ? currentFakeLevel->Value() : 0; }
  // The hero of this level's scene, or none.
  IGameMasterPlayer* player() const;

  GAME_STATE currentGameState_ = GAME_STATE::MENU;
  INGAME_MODE currentIngameMode_ = INGAME_MODE::RUNNING;
  MENU_MODE currentMenuMode_ = MENU_MODE::PRE_INGAME;
  std::vector<Runner::Core::ItemWithQuantity> ingameRewards_;
  int originGoldBeforeWinning_ = 0;
  float winningGoldMultiplier_ = 0.f;
  bool reachedBossAreaForTheFirstTime_ = false;
};
