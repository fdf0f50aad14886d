/*
 * Keeps the home screen in step with shared variables and events. Only the instance that wins
 * registration in awake takes part: onEnable draws the view and then subscribes, and onDisable
 * takes the same subscriptions off. After that, level, character, key and tutorial changes each
 * update their own part, while the level-scene and tap-to-play events switch the whole screen on
 * and off and pass word to the ad services.
 */
#include "flow/HomeScript.h"

#include <algorithm>
#include <string>

#include "core/DatabaseItem.h"
#include "core/Singletons.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameMaster.h"
#include "flow/HomeLevelProgressBar.h"
#include "services/zum/ZUMAdsManager.h"
#include "services/zum/ZUMFirebaseManager.h"
#include "services/zum/ZUMManager.h"

namespace Runner::Core {
namespace {
constexpr int kMaxKeys = 3;

// The ad manager shows the banner of a level whenever a level scene opens, and is told at tap
// to play that interstitials are no longer to be skipped. Without the services (tests, tools)
// both are skipped.
void askAdManagerForBanner(int displayedLevel) {
  if (auto* zum = ZUMManager::Instance()) zum->ShowBanner(displayedLevel);
}
void tellAdManagerToStopSkippingInterstitials() {
  if (auto* ads = ZUMAdsManager::Instance()) ads->SetSkipInterstitialAds(false);
}

// The remote setting levelEnableDailyLogin (its built-in value without the remote manager).
int levelEnableDailyLogin() {
  if (auto* f = ZUMFirebaseManager::Instance()) return f->GetLevelEnableDailyLogin();
  return 1;
}
}  // namespace

HomeScript* HomeScript::Instance() { return PersistentInstance<HomeScript>(); }

void HomeScript::reflect(engine::FieldIO& io) {
  engine::field(io, "checkingTapToPlayBtn", checkingTapToPlayBtn);
  engine::field(io, "container", container);
  engine::field(io, "attachmentModel", attachmentModel);
  engine::field(io, "levelText", levelText);
  engine::field(io, "goldText", goldText);
  engine::field(io, "CharacterChoosed", CharacterChoosed);
  engine::field(io, "CurentLevel", CurentLevel);
  engine::field(io, "inventory", inventory);
  engine::field(io, "currentFakeKey", currentFakeKey);
  engine::field(io, "currentRealKey", currentRealKey);
  engine::field(io, "keys", keys);
  engine::field(io, "keyGroup", keyGroup);
  engine::field(io, "_tapToPlayEvent", _tapToPlayEvent);
  engine::field(io, "_onloadSceneEvent", _onloadSceneEvent);
  engine::field(io, "onSceneLoaded", onSceneLoaded);
  engine::field(io, "tutorialVariable", tutorialVariable);
  engine::field(io, "tutorialPanel", tutorialPanel);
  engine::field(io, "buttonsDisableInLevel1", buttonsDisableInLevel1);
  engine::field(io, "buttonDailyLogin", buttonDailyLogin);
  engine::field(io, "homeLevelProgressBar", homeLevelProgressBar);
}

// The result guards onEnable and onDisable, so a copy that lost the registration neither draws nor
// subscribes.
void HomeScript::awake() { registered_ = RegisterPersistentFirstWins(*this, true); }

// Draws before subscribing, because changes made while disabled reached no listener here. Each
// AddListener needs its match in onDisable, as the variables and events are shared objects that
// may outlive this component.
void HomeScript::onEnable() {
  if (!registered_) return;
  UpdateView();
  UpdateViewLevel();
  UpdateViewKey();
  if (CurentLevel) CurentLevel->AddListener(this, &HomeScript::UpdateViewLevel);
  if (CharacterChoosed) CharacterChoosed->AddListener(this, &HomeScript::UpdateView);
  if (_tapToPlayEvent) _tapToPlayEvent->AddListener(this, &HomeScript::onTapToPlay);
  if (onSceneLoaded) onSceneLoaded->AddListener(this, &HomeScript::onNewLevelScene);
  if (currentFakeKey) currentFakeKey->AddListener(this, &HomeScript::UpdateViewKeyIngame);
  if (tutorialVariable) tutorialVariable->AddListener(this, &HomeScript::OnTutorial);
}

void HomeScript::onDisable() {
  if (!registered_) return;
  if (CurentLevel) CurentLevel->RemoveListener(this, &HomeScript::UpdateViewLevel);
  if (CharacterChoosed) CharacterChoosed->RemoveListener(this, &HomeScript::UpdateView);
  if (_tapToPlayEvent) _tapToPlayEvent->RemoveListener(this, &HomeScript::onTapToPlay);
  if (onSceneLoaded) onSceneLoaded->RemoveListener(this, &HomeScript::onNewLevelScene);
  if (currentFakeKey) currentFakeKey->RemoveListener(this, &HomeScript::UpdateViewKeyIngame);
  if (tutorialVariable) tutorialVariable->RemoveListener(this, &HomeScript::OnTutorial);
}

// Runs on enable and on a character change, and clears the attachment point of its former
// children.
void HomeScript::UpdateView() {
  auto* attach = attachmentModel.get();
  if (!attach) return;
  auto& e = engine::Engine::get();
  const auto children = attach->transform().children();  // destroying edits the list
  for (auto& child : children) e.destroy(*child);
}

// On level 1 the listed buttons are hidden; from level 2 they are switched on again, so this also
// undoes its own hiding.
void HomeScript::UpdateViewLevel() {
  const int level = displayedLevel();
  if (auto* t = levelText.get()) t->setText("Level " + std::to_string(level));
  for (auto& b : buttonsDisableInLevel1)
    if (auto* obj = b.get()) obj->setActive(level > 1);
}

// The bool becomes frame 0 or 1: with filled = 2 and three icons the frames are 1, 1, 0. A count
// above the number of icons fills them all.
void HomeScript::showKeys(int filled) {
  for (size_t i = 0; i < keys.size(); ++i)
    if (auto* k = keys[i].get()) k->setFrameIndex(int(i) < filled);
}

// If the inventory, the database or the key item is missing, the count stays 0 and the icons all
// show frame 0.
void HomeScript::UpdateViewKey() {
  int owned = 0;
  if (inventory)
    if (auto* db = OrbitEngine::Core::DatabaseItem::Instance())
      if (auto key = db->Find("key")) owned = inventory->GetQuantityItem(*key);
  showKeys(owned);
}

// Shows picked-up and owned keys together, capped at kMaxKeys: 2 picked and 2 owned make 4, shown
// as 3. A sum of zero returns before the group is opened, and so does the wait for the tap to
// play, so a counter change at that time does not bring the group up over the home screen.
void HomeScript::UpdateViewKeyIngame() {
  const int picked = currentFakeKey ? currentFakeKey->Value() : 0;
  const int owned = currentRealKey ? currentRealKey->Value() : 0;
  const int sum = std::min(picked + owned, kMaxKeys);
  if (sum <= 0) return;
  auto* gm = GameMaster::Instance();
  if (!gm || (gm->CurrentGameState() == GAME_STATE::MENU &&
              gm->CurrentMenuMode() == MENU_MODE::PRE_INGAME))
    return;
  if (auto* group = keyGroup.get()) group->show();
  // With fewer icons than the sum, the icons keep their frames.
  if (int(keys.size()) >= sum) showKeys(sum);
}

// Undoes onTapToPlay: this object persists across level scenes, so what was hidden for the last
// run must be switched on again.
void HomeScript::onNewLevelScene() {
  if (auto* c = container.get()) c->setActive(true);
  if (auto* tap = checkingTapToPlayBtn.get()) tap->setActive(true);
  askAdManagerForBanner(displayedLevel());
}

void HomeScript::onTapToPlay() {
  if (auto* c = container.get()) c->setActive(false);
  if (auto* tap = checkingTapToPlayBtn.get()) tap->setActive(false);
  tellAdManagerToStopSkippingInterstitials();
}

// Follows the flag both ways, so clearing it closes the panel.
void HomeScript::OnTutorial() {
  if (!tutorialVariable) return;
  auto* panel = tutorialPanel.get();
  if (!panel) return;
  if (tutorialVariable->Value())
    panel->show();
  else
    panel->close();
}

void HomeScript::DisplayDailyLogin(bool display) {
  if (auto* b = buttonDailyLogin.get()) b->setActive(display);
}

void HomeScript::OnFetchDailyLogin() {
  DisplayDailyLogin(levelEnableDailyLogin() >= displayedLevel());
}

}  // namespace Runner::Core
