/*
 * Holds the game's tunable settings as one reflected asset built from small nested records.
 * Loading and saving pass through the reflect methods, which hand each field over under a text
 * key, so those keys are part of the content format. Item references are shared pointers that
 * start out null, and the defaults below stand for whatever the content doesn't set.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/BaseItem.h"
#include "core/ComboEnum.h"
#include "core/Singletons.h"

namespace Runner::Core {

// An item paired with a win count; a fresh entry has no item and a count of 10.
struct RewardSkinEndGameElementConfig {
  std::shared_ptr<BaseItem> item;
  int WinCountNeeded = 10;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "item", item);
    engine::field(io, "WinCountNeeded", WinCountNeeded);
  }
};

// Links one combo message to an enemy count. A default entry is COOL at 0 enemies.
struct ComboElementConfig {
  ComboEnum combo = ComboEnum::COOL;
  int enemyCount = 0;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "combo", combo);
    engine::field(io, "enemyCount", enemyCount);
  }
};

// The entries keep the order in which they were added or loaded; nothing here sorts them by enemy
// count.
struct ComboConfig {
  float timeCombo = 2.f;
  std::vector<ComboElementConfig> comboEnemyQuantity;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "timeCombo", timeCombo);
    engine::field(io, "comboEnemyQuantity", comboEnemyQuantity);
  }
};

struct UpgradeIncomeElementConfig {
  int incomeGold = 0;
  int requireGold = 0;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "incomeGold", incomeGold);
    engine::field(io, "requireGold", requireGold);
  }
};

struct UpgradeIncomeConfig {
  std::string displayText;
  std::vector<UpgradeIncomeElementConfig> list;
  // Optional, so that having no fallout entry stays distinct from having one whose two amounts are
  // both 0.
  std::optional<UpgradeIncomeElementConfig> falloutIncome;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "displayText", displayText);
    engine::field(io, "list", list);
    engine::field(io, "falloutIncome", falloutIncome);
  }
};

// Same shape as the income entry, with an attack level in place of the gold income.
struct UpgradeAttackLevelElementConfig {
  int attackLevelValue = 0;
  int requireGold = 0;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "attackLevelValue", attackLevelValue);
    engine::field(io, "requireGold", requireGold);
  }
};

struct UpgradeAttackLevelConfig {
  std::string displayText;
  std::vector<UpgradeAttackLevelElementConfig> list;
  std::optional<UpgradeAttackLevelElementConfig> falloutAttackLevel;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "displayText", displayText);
    engine::field(io, "list", list);
    engine::field(io, "falloutAttackLevel", falloutAttackLevel);
  }
};

// The global configuration asset.
class GameConfig : public OrbitEngine::Core::GlobalConfigSerialized<GameConfig> {
 public:
  int timeRevie = 0;
  std::vector<RewardSkinEndGameElementConfig> rewardEndGame;
  // Held by value, so the record itself always exists; test its item for null before using it.
  ItemWithQuantity fallbackRewardEndgame;
  int WinCountNeededFallbackReward = 5;
  float timeCountDownNoADSRewardEndgame = 0.f;
  std::shared_ptr<CharacterItem> bodyDefault;
  std::shared_ptr<BaseItem> weaponDefault;
  std::shared_ptr<BaseItem> hatDefault;
  ComboConfig comboConfig;
  // Both optionals start engaged with an empty config, so a has-value test passes even before any
  // levels are listed. Code that picks a level must check the list's size as well.
  std::optional<UpgradeIncomeConfig> incomeConfig = UpgradeIncomeConfig{};
  std::optional<UpgradeAttackLevelConfig> attackLevelConfig = UpgradeAttackLevelConfig{};

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "timeRevie", timeRevie);
    engine::field(io, "rewardEndGame", rewardEndGame);
    engine::field(io, "fallbackRewardEndgame", fallbackRewardEndgame);
    engine::field(io, "WinCountNeededFallbackReward", WinCountNeededFallbackReward);
    engine::field(io, "timeCountDownNoADSRewardEndgame", timeCountDownNoADSRewardEndgame);
    engine::field(io, "bodyDefault", bodyDefault);
    engine::field(io, "weaponDefault", weaponDefault);
    engine::field(io, "hatDefault", hatDefault);
    engine::field(io, "comboConfig", comboConfig);
    engine::field(io, "incomeConfig", incomeConfig);
    engine::field(io, "attackLevelConfig", attackLevelConfig);
  }
};

// A built-in value that a remote configuration key may replace.
template <class T>
struct RemoteValue {
  T value{};
  std::string remoteConfigTag;
  // Returns a reference into this object without consulting the tag, so the reference must not
  // outlive the object.
  const T& Value() const { return value; }
};
using IntRemoteValue = RemoteValue<int>;

}  // namespace Runner::Core
