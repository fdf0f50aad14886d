/*
 * Declares the persistent object that keeps shared variables and saved progress in step. Content
 * fills in the variables through reflect, and unset ones are skipped, so a scene can supply just
 * those it needs. Other code reads the upgrade levels and their values through the getters, which
 * change nothing.
 */
#pragma once
#include <memory>

#include "core/DatabaseItem.h"
#include "core/GameConfig.h"
#include "core/Singletons.h"
#include "engine/render_scene/VisibilityOptimizer.h"
#include "flow/SceneManager.h"
#include "messaging/GameEvent.h"
#include "messaging/InventoryVariable.h"
#include "messaging/Variable.h"

namespace Runner::Core {

// Turns the shared variables into saved progress: loads each at creation and saves it again
// on every change. Also answers the income and attack look-ups from GameConfig.
class GameManager : public OrbitEngine::Core::PersistentSingleton<GameManager> {
 public:
  // Supplies the default hero, hat and weapon; the shared config stands in when this is unset.
  std::shared_ptr<Runner::Core::GameConfig> GameConfig;
  // Searched for the key item; the shared database is used when this is unset.
  std::shared_ptr<OrbitEngine::Core::DatabaseItem> database;
  std::shared_ptr<IntVariable> CountSpin, CurrentLevel, CurrentLevelFake, CurrentKey,
      CurrentIncomeLevel, CurrentAttackLevel;
  std::shared_ptr<InventoryVariable> Inventory;
  std::shared_ptr<StringVariable> choosedHero, choosedHat, choosedWeapon;
  std::shared_ptr<BoolVariable> isRetrying, isKeyCollected;
  std::shared_ptr<FloatVariable> curentProcessRewardInGame;
  std::shared_ptr<engine::Asset> boxChestSetting;
  engine::Ref<engine::VisibilityOptimizer> optimizersManager;
  std::shared_ptr<GameEvent> onSceneLoadedEvent;
  engine::Ref<UI::SceneManager> sceneManager;

  int GetIncomeLevel() const;
  // Takes an upgrade level, such as the result of GetIncomeLevel, not the number of the level
  // being played.
  int GetIncomeLevelValue(int level) const;
  int GetAttackLevel() const;
  int GetAttackLevelValue(int level) const;
  // Null when none was set and the object carries none.
  UI::SceneManager* GetSceneManager() const { return sceneManager.get(); }

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

 private:
  void onSceneLoaded();
  void grantDefault(const std::shared_ptr<StringVariable>& choice, const char* key,
                    const std::shared_ptr<BaseItem>& item);
  void saveInventory();
  void saveCountSpin();
  void saveHero();
  void saveHat();
  void saveWeapon();
  void saveLevel();
  void saveLevelFake();
  void saveProcessReward();
  void saveIncome();
  void saveAttack();
  void keyChanged();
  void saveRetrying();
  void saveKeyCollected();
  // Found in awake. While null, the key count starts at 0 and its changes do not reach the
  // inventory.
  std::shared_ptr<BaseItem> keyItem_;
};

}  // namespace Runner::Core
