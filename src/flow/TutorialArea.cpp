#include "flow/TutorialArea.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Peers.h"
#include "flow/GameMaster.h"
#include "flow/GameMasterLinks.h"

void TutorialArea::reflect(engine::FieldIO& io) {
  engine::field(io, "timeScale", timeScale);
  engine::field(io, "affectDuration", affectDuration);
  engine::field(io, "onTryingToChangeLaneGameEvent", onTryingToChangeLaneGameEvent);
  engine::field(io, "showingTutUI", showingTutUI);
}

void TutorialArea::onEnable() {
  if (onTryingToChangeLaneGameEvent)
    onTryingToChangeLaneGameEvent->AddListener(this, &TutorialArea::ReturnToNormalState);
}

void TutorialArea::onDisable() {
  if (onTryingToChangeLaneGameEvent)
    onTryingToChangeLaneGameEvent->RemoveListener(this, &TutorialArea::ReturnToNormalState);
  // Gone with its level while slowing the game: time must not stay slow.
  if (isWorking) ReturnToNormalState();
}

void TutorialArea::update() {
  if (!isWorking) return;
  auto* hero = engine::findPeer<IGameMasterPlayer>(*this).get();
  if (hero && hero->IsDead()) ReturnToNormalState();
  // A hint to drag has no place once the run is over (the boss area, a won or lost level),
  // as the steering hint hides at the endgame too.
  auto* gm = GameMaster::Instance();
  if (gm && !gm->IsIngameIn(INGAME_MODE::RUNNING)) ReturnToNormalState();
}

void TutorialArea::StartTutorial() {
  if (showingTutUI) showingTutUI->SetValue(true);
  isWorking = true;
  startCoroutine(SlowMotion());
}

engine::Coroutine TutorialArea::SlowMotion() {
  auto& time = engine::Engine::get().time();
  time.setTimeScale(timeScale);
  co_await engine::WaitForSeconds{affectDuration};
  time.setTimeScale(1.f);
}

void TutorialArea::ReturnToNormalState() {
  if (!isWorking) return;
  isWorking = false;
  if (showingTutUI) showingTutUI->SetValue(false);
  engine::Engine::get().time().setTimeScale(1.f);
  gameObject().setActive(false);
}
