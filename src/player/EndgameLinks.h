#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Peers.h"
#include "flow/EndgameTypes.h"
#include "flow/GameMasterLinks.h"

// The endgame area sits above the hero (its director and boss call the hero all the time), so
// the hero reaches it through these interfaces. The director is a peer of the level's scene,
// registered under IEndgameDirector (and IEndgameScenarioSource) while enabled; the boss
// container is reached through the director.

// The boss as the hero's striker sees it.
class IBossContainer {
 public:
  virtual ~IBossContainer() = default;
  virtual int MaxHits() const = 0;
  virtual float CurrentHp() const = 0;
  virtual BOSS_TYPE BossType() const = 0;
  virtual void OnBeingHitByPlayer(float _changeAmountRatio,
                                  USUAL_BOSS_VULNERABLE_PART _vulnerablePart) = 0;
  virtual void OnPlayerStartingPerformingAPerfectStrike() = 0;
  virtual void ShowSlashedVFX(bool _isPerfectStrike,
                              USUAL_BOSS_VULNERABLE_PART _vulnerablePart) = 0;
  // Plays the boss's hittedPlayerFeedback (when its blow lands on the hero).
  virtual void PlayHittedPlayerFeedback() = 0;
};

// The endgame director as the hero's endgame sequences see it.
class IEndgameDirector : public IEndgameScenarioSource {
 public:
  virtual IBossContainer* BossContainer() = 0;
  // Where the hero goes; none when the scene lacks the place.
  virtual engine::Transform* PlayerStandPos() = 0;
  virtual engine::Transform* PlayerFightingTreasureStandPos() = 0;
  virtual engine::Transform* PlayerInElevatorPos() = 0;
  virtual engine::Transform* PlayerInHighStrikerPos() = 0;
  virtual engine::GameObject* Elevator() = 0;
  // The princess finale's props and the boss shell.
  virtual void StartJailScenario() = 0;      // jail.StartScenario()
  virtual void PrincessStartMoving() = 0;    // jail.princessController.OnStartMoving()
  virtual void PrincessStoppedMoving() = 0;  // jail.princessController.OnStoppedMoving()
  virtual void KickBossShell() = 0;          // bossShell.OnBeingKicked()
};

// The director of asker's scene, or none.
inline IEndgameDirector* EndgameDirector(const engine::Component& asker) {
  return engine::findPeer<IEndgameDirector>(asker).get();
}
inline IBossContainer* EndgameBoss(const engine::Component& asker) {
  auto* d = EndgameDirector(asker);
  return d ? d->BossContainer() : nullptr;
}
