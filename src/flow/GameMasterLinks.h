#pragma once
#include "engine/core/Component.h"
#include "flow/EndgameTypes.h"

// The level's state machine sits below the hero and the endgame director (both read its state),
// so it reaches them through these small interfaces, found as peers of its scene: each
// registers under its interface while enabled (engine::joinPeers in onEnable, leavePeers in
// onDisable) and the state machine asks engine::findPeer<Interface>(*this).

// What the state machine asks of the hero.
class IGameMasterPlayer {
 public:
  virtual ~IGameMasterPlayer() = default;
  virtual void OnEndgameTriggering() = 0;   // the hero's endgame start (battle cry)
  virtual void StartEndgameFighting() = 0;  // the hero's striker enters the fight
  virtual void DoRevive() = 0;              // respawn and revive count-down
  virtual void OnKeyCollected() = 0;
  virtual void OnCollectedMushroom(float _chaosFormDuration, float _newSpeedRatio) = 0;
  // Read by the HUD (the run's progress bar, the tutorial area).
  virtual bool IsDead() const { return false; }
};

// What the state machine asks of the endgame director.
class IEndgameScenarioSource {
 public:
  virtual ~IEndgameScenarioSource() = default;
  virtual ENDGAME_SCENARIO CurrentEndgameScenario() const = 0;
};
