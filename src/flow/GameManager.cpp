/*
 * Carries player progress between the save store and the shared variables. The awake step loads
 * most values and attaches a save listener to each, onEnable does the same for the two retry and
 * key flags, and from then on a change to a variable writes its own save entry. The inventory has
 * to be loaded first, because the default outfit and the key count are both worked out from it.
 * Only the registered singleton takes part; a duplicate leaves the shared variables alone.
 */
#include "flow/GameManager.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "core/RunnerKeyConstraint.h"
#include "core/SaveGame.h"
#include "core/Utilities.h"
#include "engine/render_scene/Camera.h"
#include "engine/storage/SaveStore.h"

namespace Runner::Core {
using K = Ultis::RunnerKeyConstraint;

void GameManager::reflect(engine::FieldIO& io) {
  engine::field(io, "GameConfig", GameConfig);
  engine::field(io, "database", database);
  engine::field(io, "CountSpin", CountSpin);
  engine::field(io, "CurrentLevel", CurrentLevel);
  engine::field(io, "CurrentLevelFake", CurrentLevelFake);
  engine::field(io, "CurrentKey", CurrentKey);
  engine::field(io, "CurrentIncomeLevel", CurrentIncomeLevel);
  engine::field(io, "CurrentAttackLevel", CurrentAttackLevel);
  engine::field(io, "Inventory", Inventory);
  engine::field(io, "choosedHero", choosedHero);
  engine::field(io, "choosedHat", choosedHat);
  engine::field(io, "choosedWeapon", choosedWeapon);
  engine::field(io, "isRetrying", isRetrying);
  engine::field(io, "isKeyCollected", isKeyCollected);
  engine::field(io, "curentProcessRewardInGame", curentProcessRewardInGame);
  engine::field(io, "boxChestSetting", boxChestSetting);
  engine::field(io, "optimizersManager", optimizersManager);
  engine::field(io, "onSceneLoadedEvent", onSceneLoadedEvent);
  engine::field(io, "sceneManager", sceneManager);
}

void GameManager::awake() {
  PersistentSingleton::awake();
  if (!isRegisteredInstance()) return;  // a copy brought by a reloaded scene: it is removed

  // Each value is loaded first and its save listener added after, so loading saves nothing.
  if (Inventory) {
    // With no saved record the configured inventory stays as it is, so a new player starts from
    // the content's values. A record that does not parse has the same result, but is set aside
    // with the reason.
    if (auto rec = SaveGame::LoadRecord("Inventory")) {
      std::string why;
      if (auto inv = Runner::Core::Inventory::fromJson(*rec, &why))
        Inventory->SetValue(*inv);
      else
        SaveGame::Store().quarantine(
            "Inventory", "is malformed (" + why + "); keeping the configured inventory");
    }
    // Attached before the outfit defaults are granted below, so that items added by those grants
    // are saved like any later change.
    Inventory->AddListener(this, &GameManager::saveInventory);
  }
  if (CountSpin) {
    CountSpin->SetValue(SaveGame::Load(K::CountSpin, 0));
    CountSpin->AddListener(this, &GameManager::saveCountSpin);
  }
  // The config set on the component comes first and the shared one is the fallback. With neither,
  // the three choices load with an empty default and no item is granted.
  auto cfg =
      GameConfig
          ? GameConfig
          : OrbitEngine::Core::GlobalConfigSerialized<Runner::Core::GameConfig>::SharedInstance();
  grantDefault(choosedHero, K::ChoosedHero, cfg ? cfg->bodyDefault : nullptr);
  if (choosedHero) choosedHero->AddListener(this, &GameManager::saveHero);
  grantDefault(choosedHat, K::ChoosedHat, cfg ? cfg->hatDefault : nullptr);
  if (choosedHat) choosedHat->AddListener(this, &GameManager::saveHat);
  grantDefault(choosedWeapon, K::ChoosedWeapon, cfg ? cfg->weaponDefault : nullptr);
  if (choosedWeapon) choosedWeapon->AddListener(this, &GameManager::saveWeapon);
  if (CurrentLevel) {
    // Both level counters start at 1 in a new save, while the income and attack upgrades below
    // start at 0, the first index of their lists.
    CurrentLevel->SetValue(SaveGame::Load(K::CurrentLevel, 1));
    CurrentLevel->AddListener(this, &GameManager::saveLevel);
  }
  if (CurrentLevelFake) {
    CurrentLevelFake->SetValue(SaveGame::Load(K::CurrentLevelFake, 1));
    CurrentLevelFake->AddListener(this, &GameManager::saveLevelFake);
  }
  if (curentProcessRewardInGame) {
    curentProcessRewardInGame->SetValue(
        SaveGame::Load(K::CurrentProcessRewardInGame, curentProcessRewardInGame->Value()));
    // The value passed as the fallback above is the variable's own, so without a save entry the
    // configured progress is kept instead of being reset to zero.
    curentProcessRewardInGame->AddListener(this, &GameManager::saveProcessReward);
  }
  if (CurrentIncomeLevel) {
    CurrentIncomeLevel->SetValue(SaveGame::Load(K::CurrentIncomeLevel, 0));
    CurrentIncomeLevel->AddListener(this, &GameManager::saveIncome);
  }
  if (CurrentAttackLevel) {
    CurrentAttackLevel->SetValue(SaveGame::Load(K::CurrentAttackLevel, 0));
    CurrentAttackLevel->AddListener(this, &GameManager::saveAttack);
  }
  auto db = database ? database : OrbitEngine::Core::DatabaseItem::SharedInstance();
  // Keys have no save entry of their own. The count is read from the inventory here and written
  // back to it by keyChanged, so the inventory record is the one source; loading a separate count
  // would let the two drift apart.
  keyItem_ = db ? db->Find("key") : nullptr;
  if (CurrentKey) {
    CurrentKey->SetValue(keyItem_ && Inventory ? Inventory->GetQuantityItem(*keyItem_) : 0);
    CurrentKey->AddListener(this, &GameManager::keyChanged);
  }
  // A scene manager set in content is kept; otherwise the one on the same object is used, if there
  // is one.
  if (!sceneManager) {
    if (auto* sm = getComponent<UI::SceneManager>()) sceneManager = sm->ref<UI::SceneManager>();
  }
}

// Loads a saved choice, falling back to the default item's ID, and makes sure the player owns that
// default. The grant does not depend on the choice: a player who saved another hat still gets the
// default one. An owned quantity of 0 becomes 1, while 3 stays 3. It reads the inventory, so it
// must run after the inventory is loaded.
void GameManager::grantDefault(const std::shared_ptr<StringVariable>& choice, const char* key,
                               const std::shared_ptr<BaseItem>& item) {
  if (!choice) return;
  choice->SetValue(SaveGame::Load(key, item ? item->ID : std::string()));
  if (item && Inventory && Inventory->GetQuantityItem(*item) <= 0)
    Inventory->SetQuantityItem(*item, 1);
}

// These two flags are loaded at each enable, not once in awake, and their listeners go on after
// the load so that it saves nothing.
void GameManager::onEnable() {
  if (!isRegisteredInstance()) return;
  if (isRetrying) {
    isRetrying->SetValue(SaveGame::Load(Utilities::IS_RETRYING_VARIABLE_KEY, false));
    isRetrying->AddListener(this, &GameManager::saveRetrying);
  }
  if (isKeyCollected) {
    isKeyCollected->SetValue(SaveGame::Load(Utilities::IS_KEY_COLLECTED_VARIABLE_KEY, false));
    isKeyCollected->AddListener(this, &GameManager::saveKeyCollected);
  }
  if (onSceneLoadedEvent) onSceneLoadedEvent->AddListener(this, &GameManager::onSceneLoaded);
}

void GameManager::onDisable() {
  // A duplicate must stop here: the variables are shared, so clearing their listeners would cut
  // the registered instance off from saving.
  if (!isRegisteredInstance()) return;
  spdlog::debug("ZUM GameManager Disable:{}", instanceId());
  for (auto* v : {CountSpin.get(), CurrentLevel.get(), CurrentLevelFake.get(), CurrentKey.get()})
    if (v) v->RemoveAll();
  if (Inventory) Inventory->RemoveAll();
  for (auto* v : {choosedHero.get(), choosedHat.get(), choosedWeapon.get()})
    if (v) v->RemoveAll();
  if (isRetrying) isRetrying->RemoveAll();
  if (isKeyCollected) isKeyCollected->RemoveAll();
  if (curentProcessRewardInGame) curentProcessRewardInGame->RemoveAll();
  // Only this object's own listener is taken off the channel, since other objects may be listening
  // to it too.
  if (onSceneLoadedEvent) onSceneLoadedEvent->RemoveListener(this, &GameManager::onSceneLoaded);
}

void GameManager::start() {
  if (auto* e = engine::Engine::current()) e->time().setTargetFrameRate(60);
}

void GameManager::onSceneLoaded() {
  // The level's main camera (the camera director's, tagged "MainCamera"), found through the
  // engine: the camera director sits above this module.
  if (auto* optimizer = optimizersManager.get()) optimizer->setCamera(engine::Camera::main());
}

// The save methods below read their variable without a null check. That holds because each is
// attached as a listener only after its variable was found to be set; a direct call would need its
// own check.
void GameManager::saveInventory() {
  SaveGame::SaveRecord("Inventory", Inventory->Value().toJson());
}
void GameManager::saveCountSpin() { SaveGame::Save(K::CountSpin, CountSpin->Value()); }
void GameManager::saveHero() { SaveGame::Save(K::ChoosedHero, choosedHero->Value()); }
void GameManager::saveHat() { SaveGame::Save(K::ChoosedHat, choosedHat->Value()); }
void GameManager::saveWeapon() { SaveGame::Save(K::ChoosedWeapon, choosedWeapon->Value()); }
void GameManager::saveLevel() { SaveGame::Save(K::CurrentLevel, CurrentLevel->Value()); }
void GameManager::saveLevelFake() {
  SaveGame::Save(K::CurrentLevelFake, CurrentLevelFake->Value());
}
void GameManager::saveProcessReward() {
  SaveGame::Save(K::CurrentProcessRewardInGame, curentProcessRewardInGame->Value());
}
void GameManager::saveIncome() {
  SaveGame::Save(K::CurrentIncomeLevel, CurrentIncomeLevel->Value());
}
void GameManager::saveAttack() {
  SaveGame::Save(K::CurrentAttackLevel, CurrentAttackLevel->Value());
}
// Passes a changed key count on to the inventory, whose own listener then saves the record.
void GameManager::keyChanged() {
  if (keyItem_ && Inventory) Inventory->SetQuantityItem(*keyItem_, CurrentKey->Value());
}
void GameManager::saveRetrying() {
  SaveGame::Save(Utilities::IS_RETRYING_VARIABLE_KEY, isRetrying->Value());
}
void GameManager::saveKeyCollected() {
  SaveGame::Save(Utilities::IS_KEY_COLLECTED_VARIABLE_KEY, isKeyCollected->Value());
}

// Without the variable the level reads as 0, the same as in a new save.
int GameManager::GetIncomeLevel() const {
  return CurrentIncomeLevel ? CurrentIncomeLevel->Value() : 0;
}
int GameManager::GetAttackLevel() const {
  return CurrentAttackLevel ? CurrentAttackLevel->Value() : 0;
}

// Looks up the gold for an upgrade level, with the list index as the level. With three entries,
// levels 0 to 2 give their own value and level 3 or higher gives the fallout value; a negative
// level gives 0. The fallout entry is required even for listed levels: without it, or with an
// empty list, the result is 0.
int GameManager::GetIncomeLevelValue(int level) const {
  if (level < 0) return 0;
  auto* cfg = Runner::Core::GameConfig::Instance();
  if (!cfg || !cfg->incomeConfig || cfg->incomeConfig->list.empty() ||
      !cfg->incomeConfig->falloutIncome)
    return 0;
  const auto& list = cfg->incomeConfig->list;
  if (size_t(level) < list.size()) return list[size_t(level)].incomeGold;
  return cfg->incomeConfig->falloutIncome->incomeGold;
}

// Follows the same rules as the income look-up, on the attack list: own entry while the index is
// in the list, the fallout value past its end, and 0 for a negative level or an incomplete config.
int GameManager::GetAttackLevelValue(int level) const {
  if (level < 0) return 0;
  auto* cfg = Runner::Core::GameConfig::Instance();
  if (!cfg || !cfg->attackLevelConfig || cfg->attackLevelConfig->list.empty() ||
      !cfg->attackLevelConfig->falloutAttackLevel)
    return 0;
  // The cast to size_t is sound only because negative levels have already returned; -1 would turn
  // into a huge index.
  const auto& list = cfg->attackLevelConfig->list;
  if (size_t(level) < list.size()) return list[size_t(level)].attackLevelValue;
  return cfg->attackLevelConfig->falloutAttackLevel->attackLevelValue;
}

}  // namespace Runner::Core
