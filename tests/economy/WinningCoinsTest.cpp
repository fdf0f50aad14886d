/*
 * Tests the gold count-up on the result panel and the hook that pays out a win and asks for the
 * next level. Each test builds a WonLevel, with a game master, an inventory holding 120 gold and a
 * panel that starts switched off. The count-up tests report the win first and add the gold after,
 * then run the engine to chosen moments and read the counter and the coins. The last test adds no
 * gold itself, because there the hook has to do it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EconomyWorld.h"
#include "economy/NextLevelHook.h"
#include "economy/WinningCoinDisplayer.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameMaster.h"

namespace {
std::shared_ptr<Runner::Core::BaseItem> item(const char* id) {
  auto i = std::make_shared<Runner::Core::BaseItem>();
  i->ID = id;
  return i;
}

// A won level (its state machine and the gold before and after the win) and the result panel
// with the count-up.
struct WonLevel {
  EconomyWorld w;
  std::shared_ptr<InventoryVariable> inventory = std::make_shared<InventoryVariable>();
  std::shared_ptr<IntVariable> fakeGold = std::make_shared<IntVariable>(),
                               fakeLevel = std::make_shared<IntVariable>(),
                               realLevel = std::make_shared<IntVariable>();
  std::shared_ptr<EndGameEventGameEvent> endGame = std::make_shared<EndGameEventGameEvent>();
  std::shared_ptr<Runner::Core::BaseItem> gold = item("dollar");
  GameMaster* gm = nullptr;
  engine::GameObject* panel = nullptr;
  WinningCoinDisplayer* coins = nullptr;
  engine::ui::Text* counter = nullptr;
  engine::tween::TweenPlayer* pulse = nullptr;
  std::vector<engine::GameObject*> flying;
  engine::GameObject* earnedIcon = nullptr;

  WonLevel() {
    inventory->SetQuantityItem(*gold, 120);
    fakeLevel->SetValue(4);
    realLevel->SetValue(4);
    gm = &w.made<GameMaster>("Game Master", [&](GameMaster& g) {
      g.maxLevel = 10;
      g.inventoryVariable = inventory;
      g.currentFakeGold = fakeGold;
      g.currentFakeLevel = fakeLevel;
      g.currentRealLevel = realLevel;
      g.goldRewardType = gold;
      g.keyRewardType = item("key");
      g.endgameUIEvent = endGame;
    });
    panel = &w.object("Result");
    // Off while its children are built and until a test switches it on, so the displayer beneath
    // it is inactive in the first test.
    panel->setActive(false);
    auto& counterObj = w.object("Gold Counter", panel);
    counter = &counterObj.addComponent<engine::ui::Text>();
    auto& icon = w.object("Gold Icon", panel);
    icon.addComponent<engine::ui::RectTransform>();
    icon.transform().setLocalPosition({300, 800, 0});
    pulse = &icon.addComponent<engine::tween::TweenPlayer>();
    // Short enough for the five pulses of the count-up test: five forward runs take 0.5 s, and the
    // test leaves 1 s after the coins have landed.
    pulse->duration = 0.1f;
    // The reward entry: child 1, then its child 1, holds the amount (0) and the coin icon (1).
    auto& reward = w.object("Reward", panel);
    // Fills index 0 so that the entry becomes child 1; the frame does the same for the row. The
    // amount and the coin are told apart by position, so the order of creation matters.
    w.object("Label", &reward);
    auto& entry = w.object("Entry", &reward);
    w.object("Frame", &entry);
    auto& row = w.object("Row", &entry);
    w.object("Amount", &row).addComponent<engine::ui::Text>();
    earnedIcon = &w.object("Coin", &row);
    earnedIcon->addComponent<engine::ui::RectTransform>();
    earnedIcon->transform().setLocalPosition({-200, -300, 0});
    for (int i = 0; i < 3; ++i) {
      auto& c = w.object("Coin", panel);
      c.addComponent<engine::ui::RectTransform>();
      c.setActive(false);
      flying.push_back(&c);
    }
    auto& holder = w.object("Coins", panel);
    coins = &holder.addComponent<WinningCoinDisplayer>();
    coins->goldText = counter->ref<engine::ui::Text>();
    coins->goldImageTweenPlayer = pulse->ref<engine::tween::TweenPlayer>();
    for (auto* c : flying) coins->floatingCoins.push_back(c->ref());
    coins->itemRewardContainer = reward.ref();
    w.step();
  }
  // The level is won with 30 gold collected, then the box pays the gold out.
  void win() {
    // The win is reported before the gold is added, so the master can still give 120 as the old
    // amount. The factor 1 keeps the 30 collected at 30, the same sum that is added by hand.
    gm->OnPlayerCollectedGold(30);
    gm->OnEndGameWinningCallBack(1.f);
    inventory->ChangeQuantityItem(*gold, 30);
  }
};
}  // namespace

TEST(WinningCoinsTest, AnInactiveDisplayerDoesNothing) {
  WonLevel l;
  l.win();
  l.coins->AnimateWinningCoins();
  // Longer than the whole animation, which the next test sees finished at 3.45 s, so a late start
  // would show as well.
  l.w.engine.run(5.f);
  EXPECT_EQ(l.counter->text, "");
  for (auto* c : l.flying) EXPECT_FALSE(c->activeSelf());
}

TEST(WinningCoinsTest, CountsUpFromTheGoldBeforeTheWinWhileCoinsFlyToTheCounter) {
  WonLevel l;
  l.win();
  ASSERT_EQ(l.gm->OriginGoldBeforeWinning(), 120);
  l.panel->setActive(true);
  EXPECT_EQ(l.counter->text, "120") << "the counter starts from the old amount";
  int pulses = 0;
  l.pulse->onForwardArrived.addListener([&pulses] { ++pulses; });
  l.coins->AnimateWinningCoins();
  l.w.engine.run(1.45f);
  EXPECT_EQ(l.counter->text, "120");
  for (auto* c : l.flying) EXPECT_FALSE(c->activeSelf()) << "nothing moves in the first 1.5 s";
  l.w.engine.run(0.1f);
  for (auto* c : l.flying) EXPECT_TRUE(c->activeSelf()) << "the coins set off";
  l.w.engine.run(0.9f);  // the last coin, 0.2 s behind, lands at 2.45 s
  // Strict bounds on both sides catch a counter that has not started or has already jumped to 150.
  // stoi throws if the text holds no number.
  const int mid = std::stoi(l.counter->text);
  EXPECT_GT(mid, 120);
  EXPECT_LT(mid, 150) << "counting";
  for (auto* c : l.flying) EXPECT_FALSE(c->activeSelf()) << "landed and hidden";
  l.w.engine.run(1.f);
  EXPECT_EQ(l.counter->text, "150") << "to the gold held now";
  EXPECT_EQ(pulses, 5) << "the gold icon pulsed five times once the coins were in";
}

TEST(WinningCoinsTest, TheStandInOfTheEndOfLevelBoxPaysBanksTheKeysAndAsksForTheNextLevel) {
  WonLevel l;
  auto load = std::make_shared<GameEvent>();
  int loads = 0;
  load->AddListener(&loads, [&loads] { ++loads; });
  auto fakeKey = std::make_shared<IntVariable>(), realKey = std::make_shared<IntVariable>();
  // Two and two would make four, so the expected 3 shows the cap, and the picked-up count expected
  // at 0 shows that the key left over is not kept.
  fakeKey->SetValue(2);
  realKey->SetValue(2);
  auto& hook = l.w.made<NextLevelHook>("Hook", [&](NextLevelHook& h) {
    h.endGameEvent = l.endGame;
    h.loadSceneEvent = load;
    h.inventory = l.inventory;
    h.currentFakeKey = fakeKey;
    h.currentRealKey = realKey;
    h.currentDisplayLevel = l.fakeLevel;
    h.panel = l.panel->ref();
    h.winningCoinDisplayer = l.coins->ref<WinningCoinDisplayer>();
    h.winSeconds = 4.f;
  });
  (void)hook;
  // win() is not used, since it would add gold by hand. The hook must pay: 30 collected times 2 is
  // 60, and 120 + 60 = 180.
  l.gm->OnPlayerCollectedGold(30);
  l.gm->OnEndGameWinningCallBack(2.f);  // 60 in the level
  EXPECT_EQ(l.inventory->GetQuantityItem(*l.gold), 180) << "paid without an advertisement";
  EXPECT_EQ(realKey->Value(), 3) << "two owned and two picked up: at most three";
  EXPECT_EQ(fakeKey->Value(), 0);
  EXPECT_TRUE(l.panel->activeSelf());
  l.endGame->Raise(EndGameEvent{1, {}, true});  // a pre-end-game raise adds nothing
  EXPECT_EQ(l.inventory->GetQuantityItem(*l.gold), 180);
  // 3.9 s and then 4.1 s lie on either side of the 4 s in winSeconds, so both an early and a late
  // request fail.
  l.w.engine.run(3.9f);
  EXPECT_EQ(loads, 0);
  l.w.engine.run(0.2f);
  EXPECT_EQ(loads, 1) << "the next level is asked for, as the box's no-thanks button does";
  EXPECT_FALSE(l.panel->activeSelf());
}
