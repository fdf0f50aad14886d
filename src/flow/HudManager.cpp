/*
 * Switches HUD parts on and off in answer to shared events and a few direct calls. The registered
 * instance subscribes in onEnable and unsubscribes in onDisable. The gold display changes from the
 * owned total to the run's gold at tap to play, and back when a chest opens or a new level scene
 * arrives. An endgame event with state 1 hides the run's gold as well.
 */
#include "flow/HudManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/scene/SceneTweens.h"
#include "services/analytics/Analytics.h"

namespace Runner::Core::UI {

void HudManager::reflect(engine::FieldIO& io) {
  engine::field(io, "playerGoldContainer", playerGoldContainer);
  engine::field(io, "playerGoldInGameContainer", playerGoldInGameContainer);
  engine::field(io, "boxRate", boxRate);
  engine::field(io, "onLoadSceneEvent", onLoadSceneEvent);
  engine::field(io, "onTapToPlayEvent", onTapToPlayEvent);
  engine::field(io, "btnPlus", btnPlus);
  engine::field(io, "currentDisplayedLevel", currentDisplayedLevel);
  engine::field(io, "onCountDownEvent", onCountDownEvent);
  engine::field(io, "countText", countText);
  engine::field(io, "containerUI", containerUI);
  engine::field(io, "endgameFightingCanvas", endgameFightingCanvas);
  engine::field(io, "goldUI", goldUI);
  engine::field(io, "dialogEvent", dialogEvent);
  engine::field(io, "openChestEvent", openChestEvent);
  engine::field(io, "UIBossHighStriker", UIBossHighStriker);
  engine::field(io, "endGameEventGameEvent", endGameEventGameEvent);
  engine::field(io, "goldInGameText", goldInGameText);
  engine::field(io, "goldInGameTweenPlayer", goldInGameTweenPlayer);
}

// A copy that lost the singleton registration must not subscribe, or it would react to events next
// to the surviving HUD; onDisable makes the same check so both stay paired.
void HudManager::onEnable() {
  if (!isRegisteredInstance()) return;
  if (onLoadSceneEvent) onLoadSceneEvent->AddListener(this, &HudManager::OnNewLevelScene);
  if (onTapToPlayEvent) onTapToPlayEvent->AddListener(this, &HudManager::OnTapToPlay);
  if (onCountDownEvent) onCountDownEvent->AddListener(this, &HudManager::OnCountDownEvent);
  if (openChestEvent) openChestEvent->AddListener(this, &HudManager::OnOpenBoxChest);
  if (endGameEventGameEvent) endGameEventGameEvent->AddListener(this, &HudManager::OnEndgameEvent);
}

void HudManager::onDisable() {
  if (!isRegisteredInstance()) return;
  if (onLoadSceneEvent) onLoadSceneEvent->RemoveListener(this, &HudManager::OnNewLevelScene);
  if (onTapToPlayEvent) onTapToPlayEvent->RemoveListener(this, &HudManager::OnTapToPlay);
  if (onCountDownEvent) onCountDownEvent->RemoveListener(this, &HudManager::OnCountDownEvent);
  if (openChestEvent) openChestEvent->RemoveListener(this, &HudManager::OnOpenBoxChest);
  if (endGameEventGameEvent)
    endGameEventGameEvent->RemoveListener(this, &HudManager::OnEndgameEvent);
}

// When both containers are set, exactly one of them is active afterwards.
void HudManager::showOwnedGold(bool owned) {
  if (auto* g = playerGoldContainer.get()) g->setActive(owned);
  if (auto* g = playerGoldInGameContainer.get()) g->setActive(!owned);
}

// The HUD outlives the level, so a fight panel left open by the last one is closed here.
void HudManager::OnNewLevelScene() {
  showOwnedGold(true);
  if (auto* canvas = EndgameFightingCanvas()) canvas->Close();
}

// Level 7 logs "Level_7_play"; without the level variable the number is 0.
void HudManager::OnTapToPlay() {
  showOwnedGold(false);
  const int level = currentDisplayedLevel ? currentDisplayedLevel->Value() : 0;
  Analytics::LogEvent("Level_" + std::to_string(level) + "_play");
}

// Each positive value pops in from half size; zero or below hides the label and leaves its text as
// it was.
void HudManager::OnCountDownEvent(int value) {
  auto* label = countText.get();
  if (!label) return;
  auto& obj = label->gameObject();
  if (value <= 0) {
    obj.setActive(false);
    return;
  }
  obj.setActive(true);
  label->setText(std::to_string(value));
  // Ends the previous number's tween first, as it could otherwise keep writing the scale that is
  // reset here.
  engine::tween::killTweensOf(obj);
  obj.transform().setLocalScale(glm::vec3(0.5f));
  engine::tween::scaleTo(obj, 1.f, 0.5f).setEase(engine::tween::Ease::OutExpo);
}

// The event's bool is not taken, so the owned gold returns whichever value was raised.
void HudManager::OnOpenBoxChest() { showOwnedGold(true); }

// Leaves playerGoldContainer alone, so after a run both displays stay hidden until showOwnedGold
// is next called.
void HudManager::OnEndgameEvent(const EndGameEvent& e) {
  if (e.state == 1)
    if (auto* g = playerGoldInGameContainer.get()) g->setActive(false);
}

void HudManager::Show() {
  if (auto* c = containerUI.get()) c->setActive(true);
  if (auto* b = btnPlus.get()) b->setActive(true);
}

void HudManager::Close() {
  if (auto* c = containerUI.get()) c->setActive(false);
  if (auto* b = btnPlus.get()) b->setActive(false);
}

void HudManager::DisplayGoldIngame(bool isDisplay) {
  if (auto* g = goldUI.get()) g->setActive(isDisplay);
}

void HudManager::OnNoAdBtnClick() {
  if (!dialogEvent) return;
  DialogEvent e;
  e.title = "Coming soon!";
  e.content = "Coming soon!";
  e.CloseButton = false;
  e.time = 1.f;
  dialogEvent->Raise(e);
}

void HudManager::OpenBoxRate() {
  if (auto* box = boxRate.get()) box->setActive(true);
}

}  // namespace Runner::Core::UI
