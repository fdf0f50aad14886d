#include "endgame/EndgameHandler.h"

#include "core/Singletons.h"
#include "engine/core/Peers.h"
#include "flow/GameMaster.h"

ENDGAME_SCENARIO EndgameHandler::ScenarioForLevel(int n) {
  switch (n % 5) {
    case 0:
      return ENDGAME_SCENARIO::PRINCESS;
    case 3:
      return ENDGAME_SCENARIO::HIGH_STRIKER;
    case 4:
      return ENDGAME_SCENARIO::TREASURE;
    default:
      return ENDGAME_SCENARIO::BOSS_SHELL;  // 1, 2 and negative remainders
  }
}

void EndgameHandler::reflect(engine::FieldIO& io) {
  engine::field(io, "bossContainer", bossContainer);
  engine::field(io, "jail", jail);
  engine::field(io, "elevator", elevator);
  engine::field(io, "bossShell", bossShell);
  engine::field(io, "playerStandPos", playerStandPos);
  engine::field(io, "playerFightingTreasureStandPos", playerFightingTreasureStandPos);
  engine::field(io, "playerInElevatorPos", playerInElevatorPos);
  engine::field(io, "playerIInHighStrikerPos", playerIInHighStrikerPos);
  engine::field(io, "bossStandPos", bossStandPos);
  engine::field(io, "kickingBossShellCamera", kickingBossShellCamera);
}

EndgameHandler* EndgameHandler::Instance() {
  return Runner::Core::SceneLocalInstance<EndgameHandler>();
}

void EndgameHandler::awake() { Runner::Core::RegisterSceneLocal(*this); }

void EndgameHandler::onEnable() {
  engine::joinPeers<IEndgameScenarioSource>(*this);
  engine::joinPeers<IEndgameDirector>(*this);
  engine::joinPeers<IEndgameCameraTargets>(*this);
}

void EndgameHandler::onDisable() {
  engine::leavePeers<IEndgameScenarioSource>(*this);
  engine::leavePeers<IEndgameDirector>(*this);
  engine::leavePeers<IEndgameCameraTargets>(*this);
}

void EndgameHandler::start() {
  auto* gm = GameMaster::Instance();
  scenario_ = ScenarioForLevel(gm && gm->currentFakeLevel ? gm->currentFakeLevel->Value() : 1);
}

void EndgameHandler::OnEndgameTriggering() {
  if (auto* b = bossContainer.get()) b->OnEndgameTriggering();
}

void EndgameHandler::StartJailScenario() {
  if (auto* j = jail.get()) j->StartScenario();
}

void EndgameHandler::PrincessStartMoving() {
  auto* j = jail.get();
  if (auto* p = j ? j->princessController.get() : nullptr) p->OnStartMoving();
}

void EndgameHandler::PrincessStoppedMoving() {
  auto* j = jail.get();
  if (auto* p = j ? j->princessController.get() : nullptr) p->OnStoppedMoving();
}

void EndgameHandler::KickBossShell() {
  if (auto* s = bossShell.get()) s->OnBeingKicked();
}
