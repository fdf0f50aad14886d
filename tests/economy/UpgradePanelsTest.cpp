/*
 * Checks the income and attack upgrade panels against small tables of values and prices. The
 * fixture loads the config, gold and level first, then creates the widgets and the panel, steps
 * the engine and raises the scene event that makes the panel read the gold. From there a press
 * pays through the shared inventory and raises the shared level variable, and the labels and
 * buttons must follow. Further rows cover levels past the table, which use the fallout entry, and
 * tables that are incomplete.
 */
#include <gtest/gtest.h>

#include <string>

#include "EconomyWorld.h"
#include "economy/UpgradeAttackUI.h"
#include "economy/UpgradeUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow_gamemaster/RecordingAnalytics.h"

using Runner::Core::GameConfig;

namespace {
// Gives the same item key for setting, changing and reading the gold, so all three reach one entry
// in the inventory.
Runner::Core::BaseItem gold() {
  Runner::Core::BaseItem g;
  g.ID = "dollar";
  return g;
}

// The income panel with its labels and buttons, over a config of the given tables.
struct IncomePanel {
  EconomyWorld w;
  std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
  std::shared_ptr<InventoryVariable> inventory = std::make_shared<InventoryVariable>();
  std::shared_ptr<IntVariable> level = std::make_shared<IntVariable>();
  std::shared_ptr<GameEvent> sceneLoaded = std::make_shared<GameEvent>();
  // These point to objects owned by the world above and must not be used after it.
  UpgradeUI* panel = nullptr;
  engine::GameObject* marker = nullptr;
  engine::ui::Text *value = nullptr, *priceOn = nullptr, *priceOff = nullptr;
  engine::ui::Button *on = nullptr, *off = nullptr;

  // Each list entry is a value and a price, and entry i holds the price paid to reach level i. A
  // panel at level i therefore shows the value of entry i beside the price of entry i + 1.
  IncomePanel(int startLevel, int startGold,
              std::vector<Runner::Core::UpgradeIncomeElementConfig> list,
              std::optional<Runner::Core::UpgradeIncomeElementConfig> fallout) {
    config->incomeConfig->list = std::move(list);
    config->incomeConfig->falloutIncome = fallout;
    // The panel is never handed the config, so the tables must be filled and this call made before
    // the panel is created.
    config->onAfterDeserialize();
    level->SetValue(startLevel);
    inventory->SetQuantityItem(gold(), startGold);
    marker = &w.object("Marker");
    value = &w.made<engine::ui::Text>("Value");
    priceOn = &w.made<engine::ui::Text>("Price On");
    priceOff = &w.made<engine::ui::Text>("Price Off");
    on = &w.made<engine::ui::Button>("Buy");
    off = &w.made<engine::ui::Button>("Buy Off");
    panel = &w.made<UpgradeUI>("Income", [&](UpgradeUI& p) {
      p.imgNotifyUpdateIncome = marker->ref();
      p.textCurrentIncome = value->ref<engine::ui::Text>();
      p.textIncomeGoldRequereOn = priceOn->ref<engine::ui::Text>();
      p.textIncomeGoldRequereOff = priceOff->ref<engine::ui::Text>();
      p.btnIncomeUpgradeOn = on->ref<engine::ui::Button>();
      p.btnIncomeUpgradeOff = off->ref<engine::ui::Button>();
      p.onSceneLoaded = sceneLoaded;
      p.inventoryVariable = inventory;
      p.incomeLevelVariable = level;
    });
    w.step();              // the start step
    sceneLoaded->Raise();  // the level has started: the gold is read
  }
  // True only if all three signs agree. A false result doesn't tell which one differs, so a test
  // that cares checks the off button as well.
  bool buyable() const {
    return on->gameObject().activeSelf() && !off->gameObject().activeSelf() && marker->activeSelf();
  }
  int goldLeft() const { return inventory->GetQuantityItem(gold()); }
};
}  // namespace

TEST(UpgradePanelsTest, GoldExactlyAtThePriceBuysTheLevelAndLeavesNone) {
  IncomePanel p(0, 100, {{10, 0}, {15, 100}, {20, 120}}, {{50, 500}});
  // Opened after the panel is built, so the count covers what happens from here on.
  RecordingAnalytics::Scope analytics;
  EXPECT_EQ(p.value->text, "10");
  EXPECT_EQ(p.priceOn->text, "100");
  EXPECT_EQ(p.priceOff->text, "100");
  EXPECT_TRUE(p.buyable());
  // 100 gold minus the price of 100 leaves 0, and level 1 then shows entry 1's value of 15 and
  // entry 2's price of 120.
  EXPECT_TRUE(p.on->press());
  EXPECT_EQ(p.goldLeft(), 0);
  EXPECT_EQ(p.level->Value(), 1);
  EXPECT_EQ(p.panel->currentIncomeLevel, 1);
  EXPECT_EQ(p.value->text, "15");
  EXPECT_EQ(p.priceOn->text, "120");
  EXPECT_FALSE(p.buyable()) << "nothing left for the next level";
  EXPECT_EQ(analytics->count("ClickedUpgradeIncomeLevel"), 1);
}

TEST(UpgradePanelsTest, APressThatCannotPayIsLoggedAndChangesNothing) {
  IncomePanel p(0, 99, {{10, 0}, {15, 100}}, {{50, 500}});
  RecordingAnalytics::Scope analytics;
  EXPECT_FALSE(p.buyable());
  EXPECT_TRUE(p.off->gameObject().activeSelf());
  // Calls the click handler directly, because the buy button is hidden when the gold is short. The
  // click is counted although nothing is bought.
  p.panel->OnUpgradeIncomeClick();
  EXPECT_EQ(analytics->count("ClickedUpgradeIncomeLevel"), 1);
  EXPECT_EQ(p.goldLeft(), 99);
  EXPECT_EQ(p.level->Value(), 0);
  // Gold arriving later (a won level) makes it buyable.
  p.inventory->ChangeQuantityItem(gold(), 1);
  // 99 + 1 reaches the price of 100; the change in the inventory is enough to refresh the panel,
  // without another scene event.
  EXPECT_TRUE(p.buyable());
}

TEST(UpgradePanelsTest, PastTheListEveryLevelCostsAndGivesTheFalloutEntry) {
  struct Row {
    int level;
    const char* value;  // this level's gold per run
    const char* price;  // the next level's price
  };
  // At level 2 the value is still the last entry's 20 while the price is already the fallout's
  // 500. From level 3 on both come from the fallout.
  for (Row r : {Row{0, "10", "100"}, Row{1, "15", "120"}, Row{2, "20", "500"}, Row{3, "50", "500"},
                Row{99, "50", "500"}}) {
    IncomePanel p(r.level, 0, {{10, 0}, {15, 100}, {20, 120}}, {{50, 500}});
    EXPECT_EQ(p.value->text, r.value) << "level " << r.level;
    EXPECT_EQ(p.priceOn->text, r.price) << "level " << r.level;
  }
  // A list of one entry: level 0 is that entry, the next level the fallout's.
  IncomePanel single(0, 0, {{7, 0}}, {{9, 30}});
  EXPECT_EQ(single.value->text, "7");
  EXPECT_EQ(single.priceOn->text, "30");
  // Far past the list, buying goes on at the fallout's price.
  IncomePanel far(40, 1000, {{10, 0}, {15, 100}}, {{50, 500}});
  // Two purchases at 500 use up the 1000 gold and take the level from 40 to 42.
  EXPECT_TRUE(far.on->press());
  EXPECT_TRUE(far.on->press());
  EXPECT_EQ(far.level->Value(), 42);
  EXPECT_EQ(far.goldLeft(), 0);
}

TEST(UpgradePanelsTest, ABrokenTableStillWorksAtTheFallbackPrice) {
  // With an empty list the fallout entry is not used either: the value is 0 instead of 50 and the
  // price 100000 instead of 500. One gold more than that price makes it buyable.
  IncomePanel empty(0, 100001, {}, {{50, 500}});
  EXPECT_EQ(empty.value->text, "0");
  EXPECT_EQ(empty.priceOn->text, "100000") << "prices are plain integers";
  EXPECT_TRUE(empty.buyable());
  // The list does have a price of 100 for the next level, yet without a fallout entry the panel
  // shows the fallback price.
  IncomePanel noFallout(0, 5, {{10, 0}, {15, 100}}, std::nullopt);
  EXPECT_EQ(noFallout.priceOff->text, "100000");
  EXPECT_FALSE(noFallout.buyable());
}

TEST(UpgradePanelsTest, TheAttackPanelShowsTheBaseAttackAndTheNextBonusInGreen) {
  EconomyWorld w;
  RecordingAnalytics::Scope analytics;
  auto config = std::make_shared<GameConfig>();
  // Entries are a bonus and a price, read like the income table: level 0 shows entry 1's bonus of
  // 3 and its price of 120.
  config->attackLevelConfig->list = {{0, 0}, {3, 120}, {6, 140}};
  config->attackLevelConfig->falloutAttackLevel =
      Runner::Core::UpgradeAttackLevelElementConfig{9, 300};
  config->onAfterDeserialize();
  auto inventory = std::make_shared<InventoryVariable>();
  // Enough for the first purchase, after which 260 - 120 = 140 remains.
  inventory->SetQuantityItem(gold(), 260);
  auto level = std::make_shared<IntVariable>();
  auto& value = w.made<engine::ui::Text>("Value");
  auto& price = w.made<engine::ui::Text>("Price");
  auto& on = w.made<engine::ui::Button>("Buy");
  auto& off = w.made<engine::ui::Button>("Buy Off");
  auto& panel = w.made<UpgradeAttackUI>("Attack", [&](UpgradeAttackUI& p) {
    p.textCurrentAttack = value.ref<engine::ui::Text>();
    p.textGoldRequereOn = price.ref<engine::ui::Text>();
    p.btnUpgradeOn = on.ref<engine::ui::Button>();
    p.btnUpgradeOff = off.ref<engine::ui::Button>();
    p.inventoryVariable = inventory;
    p.attackLevelVariable = level;
  });
  w.step();
  EXPECT_EQ(value.text, "20 + <color=#70DB70>3</color>");
  EXPECT_EQ(price.text, "120");
  EXPECT_FALSE(on.gameObject().activeSelf()) << "the gold is read at the first notification";
  // Sends the notification without changing the quantity, which is what makes the panel read the
  // gold and show its button.
  inventory->Notify();
  ASSERT_TRUE(on.gameObject().activeSelf());
  EXPECT_TRUE(on.press());
  EXPECT_EQ(level->Value(), 1);
  // The green number is the next level's whole bonus, not the gain over the current one: the text
  // goes to 20 + 6, not 23 + 3.
  EXPECT_EQ(value.text, "20 + <color=#70DB70>6</color>");
  EXPECT_EQ(price.text, "140");
  EXPECT_EQ(inventory->GetQuantityItem(gold()), 140);
  EXPECT_EQ(analytics->count("ClickedUpgradeAttackLevel"), 1);
  EXPECT_EQ(panel.currentAttackLevel, 1);
}
