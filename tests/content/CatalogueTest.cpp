// The shipped assets hold what the game's code looks up by name, and their values keep the
// rules the code relies on.
#include <gtest/gtest.h>

#include <set>

#include "ContentTestSupport.h"
#include "core/DatabaseItem.h"
#include "core/GameConfig.h"
#include "messaging/Variable.h"

using namespace content_test;
using namespace Runner::Core;

namespace {
// Each test gets its own fixture and so loads the shipped content afresh; a value changed in one
// test cannot reach another.
struct Catalogue : ::testing::Test {
  ShippedContent content;
  std::shared_ptr<OrbitEngine::Core::DatabaseItem> db;
  std::shared_ptr<GameConfig> config;
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use db and
    // config without checking them again.
    ASSERT_TRUE(content.mountErrors.empty()) << joined(content.mountErrors);
    db = content.asset<OrbitEngine::Core::DatabaseItem>("Database Item");
    config = content.asset<GameConfig>("Game Config");
    ASSERT_TRUE(db && config);
  }
  // What the inventory can hold of an item (100 / weight when the weight is at least 1).
  static int cap(const BaseItem& i) { return i.weight >= 1 ? 100 / i.weight : INT32_MAX; }
};
}  // namespace

TEST_F(Catalogue, EveryChannelAndSharedVariableExistsWithItsType) {
  // Names and types are compared as exact strings, so renaming an asset or changing its type means
  // changing its row here too.
  const std::pair<const char*, const char*> expected[] = {
      {"Tap to play", "GameEvent"},
      {"Load-scene request", "GameEvent"},
      {"Scene loaded", "GameEvent"},
      {"Endgame triggered", "GameEvent"},
      {"Player reviving", "RevieEventGameEvent"},
      {"Player revived", "GameEvent"},
      {"Revive count-down", "IntGameEvent"},
      {"End-game UI", "EndGameEventGameEvent"},
      {"Open chest", "BoolGameEvent"},
      {"Combo", "ComboEnumGameEvent"},
      {"Defeat", "StringGameEvent"},
      {"Transforming", "GameEvent"},
      {"Attack boss", "StringGameEvent"},
      {"Changing lane", "GameEvent"},
      {"Dialog", "DialogEventGameEvent"},
      {"Reward", "RewardEventGameEvent"},
      {"Show daily box", "GameEvent"},
      {"Show spin box", "GameEvent"},
      {"Shake normal camera", "GameEvent"},
      {"Real level", "IntVariable"},
      {"Displayed level", "IntVariable"},
      {"Gold collected in the level", "IntVariable"},
      {"Keys collected in the level", "IntVariable"},
      {"Keys owned", "IntVariable"},
      {"Income level", "IntVariable"},
      {"Attack level", "IntVariable"},
      {"Wheel spins used", "IntVariable"},
      {"Inventory", "InventoryVariable"},
      {"Chosen hero", "StringVariable"},
      {"Chosen hat", "StringVariable"},
      {"Chosen weapon", "StringVariable"},
      {"Preview hero", "StringVariable"},
      {"Preview hat", "StringVariable"},
      {"Preview weapon", "StringVariable"},
      {"Is retrying", "BoolVariable"},
      {"Is key collected", "BoolVariable"},
      {"Reward progress in the level", "FloatVariable"},
      {"Best price in chest", "StringVariable"},
      {"Tutorial shown", "BoolVariable"},
      {"Loading scene", "BoolVariable"},
  };
  for (auto [name, type] : expected) {
    auto a = content.engine.assets().find(name);
    // Fatal, because the next line reads the asset. The first missing name ends the test, while a
    // wrong type is reported and the loop goes on.
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->typeName(), type) << name;
  }
}

TEST_F(Catalogue, ItemsHaveUniqueIdsACategoryANameAndAnIcon) {
  const std::set<std::string> categories = {"Character", "Hat", "Weapon", "Common"};
  std::set<std::string> ids;
  std::map<std::string, int> perCategory;
  for (auto& item : db->items) {
    ASSERT_NE(item, nullptr);
    SCOPED_TRACE(item->name());
    EXPECT_FALSE(item->ID.empty());
    // insert() reports false when the ID is already in the set, so the second item carrying an ID
    // is the one named in the failure.
    EXPECT_TRUE(ids.insert(item->ID).second) << "duplicate ID " << item->ID;
    ASSERT_NE(item->category, nullptr);
    EXPECT_TRUE(categories.count(item->category->ID)) << item->category->ID;
    perCategory[item->category->ID]++;
    // The literal text "null" counts as having no name.
    EXPECT_NE(item->Name(), "null");
    EXPECT_FALSE(item->Icon().empty());
    // Integer division makes the limit strict: a weight of 100 still allows one item, but 101
    // gives 100 / 101 = 0. A weight below 1 means no cap.
    EXPECT_GE(cap(*item), 1) << "an item of weight " << item->weight << " can never be owned";
    // Heroes are equipped and previewed as heroes.
    if (item->category->ID == "Character") {
      EXPECT_NE(dynamic_cast<CharacterItem*>(item.get()), nullptr);
    }
  }
  // A category without items reads as 0 here, since the map adds the missing key, and fails the
  // check like any other low count.
  for (auto* c : {"Character", "Hat", "Weapon"}) EXPECT_GE(perCategory[c], 6) << c;

  auto gold = db->Find("dollar"), key = db->Find("key");
  ASSERT_TRUE(gold && key);
  EXPECT_EQ(gold->category->ID, "Common");
  EXPECT_EQ(key->category->ID, "Common");
  // Holds only for a weight below 1; even a weight of 1 would cap gold at 100.
  EXPECT_EQ(cap(*gold), INT32_MAX) << "gold must never be capped";
  // The heaviest key that passes weighs 33, as 100 / 33 = 3; at 34 only two would fit.
  EXPECT_GE(cap(*key), 3) << "three keys open the chest room";
}

TEST_F(Catalogue, DefaultsAreCatalogueItemsOfTheRightCategoryAndMatchTheVariables) {
  const std::tuple<std::shared_ptr<BaseItem>, const char*, const char*, const char*> defaults[] = {
      {config->bodyDefault, "Character", "Chosen hero", "Preview hero"},
      {config->hatDefault, "Hat", "Chosen hat", "Preview hat"},
      {config->weaponDefault, "Weapon", "Chosen weapon", "Preview weapon"},
  };
  for (auto& [item, category, chosen, preview] : defaults) {
    ASSERT_NE(item, nullptr) << category;
    // Compares pointers, so the default has to be the very object the database holds and not
    // another item with the same ID.
    EXPECT_EQ(db->Find(item->ID), item) << item->ID;
    EXPECT_EQ(item->category->ID, category);
    EXPECT_EQ(content.asset<StringVariable>(chosen)->Value(), item->ID);
    EXPECT_EQ(content.asset<StringVariable>(preview)->Value(), item->ID);
  }
}

TEST_F(Catalogue, EndOfLevelRewardsAreNewHeroesThenGold) {
  ASSERT_FALSE(config->rewardEndGame.empty());
  std::set<std::string> seen;
  for (auto& r : config->rewardEndGame) {
    ASSERT_NE(r.item, nullptr);
    SCOPED_TRACE(r.item->ID);
    EXPECT_EQ(db->Find(r.item->ID), r.item);
    EXPECT_EQ(r.item->category->ID, "Character");  // "USE" equips it as the hero
    // The player starts with the default hero, so it would be no new reward.
    EXPECT_NE(r.item, config->bodyDefault);
    // A hero listed twice would be offered again after it was won.
    EXPECT_TRUE(seen.insert(r.item->ID).second);
    // A value of 4 adds 0.25 per win, so the reward is due after four; 0 would divide by zero.
    EXPECT_GE(r.WinCountNeeded, 1);  // progress grows by 1 / WinCountNeeded per win
  }
  ASSERT_NE(config->fallbackRewardEndgame.item, nullptr);
  EXPECT_EQ(config->fallbackRewardEndgame.item->ID, "dollar");
  EXPECT_GT(config->fallbackRewardEndgame.quantity, 0);
  EXPECT_GE(config->WinCountNeededFallbackReward, 1);
}

TEST_F(Catalogue, ComboThresholdsRiseAndLeaveStreakCombosToTheStreaks) {
  const auto& combo = config->comboConfig;
  EXPECT_GT(combo.timeCombo, 0.f);
  ASSERT_FALSE(combo.comboEnemyQuantity.empty());
  // Starting from 0 also forces the first threshold to be at least 1.
  int previous = 0;
  // Thresholds of 3 then 5 work: with 6 kills the scan from the end meets 5 first, with 4 it falls
  // through to 3. In the order 5 then 3, 6 kills would stop at 3 and the entry for 5 could not be
  // reached.
  for (auto& e : combo.comboEnemyQuantity) {
    // Scanned from the last entry: a later entry must need more kills or it hides the earlier.
    EXPECT_GT(e.enemyCount, previous);
    previous = e.enemyCount;
    EXPECT_NE(e.combo, ComboEnum::DOUBLE_KILL);
    EXPECT_NE(e.combo, ComboEnum::TRIPLE_KILL);
  }
}

TEST_F(Catalogue, UpgradeTablesCostMoreAndGiveMoreLevelByLevel) {
  // A common shape for both tables, so one check serves income and attack. The value comes first,
  // and the braces that fill a Row depend on that order.
  struct Row {
    int value, price;
  };
  auto check = [](const char* what, const std::vector<Row>& rows, Row fallout) {
    SCOPED_TRACE(what);
    // Leaves only the lambda when it fails, so a short income table does not keep the attack table
    // from being checked. It also ensures that rows.back() below has a row to return.
    ASSERT_GE(rows.size(), 2u);
    for (size_t i = 1; i < rows.size(); ++i) {
      EXPECT_GT(rows[i].price, rows[i - 1].price) << "level " << i;
      EXPECT_GT(rows[i].value, rows[i - 1].value) << "level " << i;
    }
    // Equality is allowed here, unlike between rows: the fallout entry may repeat the last level
    // but not drop below it in price or value.
    EXPECT_GE(fallout.price, rows.back().price);
    EXPECT_GE(fallout.value, rows.back().value);
  };
  // Fatal, since the lists and fallout entries are dereferenced from here on.
  ASSERT_TRUE(config->incomeConfig && config->incomeConfig->falloutIncome);
  ASSERT_TRUE(config->attackLevelConfig && config->attackLevelConfig->falloutAttackLevel);
  std::vector<Row> income, attack;
  for (auto& e : config->incomeConfig->list) income.push_back({e.incomeGold, e.requireGold});
  for (auto& e : config->attackLevelConfig->list)
    attack.push_back({e.attackLevelValue, e.requireGold});
  check("income", income,
        {config->incomeConfig->falloutIncome->incomeGold,
         config->incomeConfig->falloutIncome->requireGold});
  check("attack", attack,
        {config->attackLevelConfig->falloutAttackLevel->attackLevelValue,
         config->attackLevelConfig->falloutAttackLevel->requireGold});
  EXPECT_EQ(config->attackLevelConfig->list.front().attackLevelValue, 0)
      << "a new hero has no bonus";
}
