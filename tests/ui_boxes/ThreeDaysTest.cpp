/*
 * Plays three days of the daily reward and wheel boxes against a simulated clock and checks that
 * each day allows one claim and one free spin. The fixture sets the clock and the spin counter
 * before it creates the boxes, which are then opened through their channels. The test moves the
 * clock in two halves a day and reopens both boxes at the first half to see that nothing has come
 * back.
 */
#include "core/SaveGame.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "messaging/Variable.h"
#include "ui/boxes/DailyRewardPopup.h"
#include "ui/boxes/MenuBoxOpener.h"
#include "ui/boxes/WheelManager.h"
#include "ui_boxes/BoxesWorld.h"

using namespace boxestest;
using namespace Runner::Core;
using namespace Runner::Core::UI;

namespace {

// The game's daily reward and wheel boxes, opened through their channels, over three
// simulated days.
struct ThreeDays : ::testing::Test, BoxesWorld {
  engine::GameObject *daily = nullptr, *wheel = nullptr;
  std::shared_ptr<IntVariable> spins;

  engine::GameObject& make(const std::string& name) {
    auto t = w.engine.assets().findTemplate(name);
    EXPECT_TRUE(t) << name;
    return engine::instantiate(*t);
  }
  engine::ui::Button& button(engine::GameObject& root, const std::string& path) {
    auto* t = root.transform().find(path);
    EXPECT_TRUE(t) << path;
    return *t->gameObject().getComponent<engine::ui::Button>();
  }
  // A path that is not found counts as not shown, so a false result means something only where the
  // same path has been seen as shown before.
  bool shown(engine::GameObject& root, const std::string& path) {
    auto* t = root.transform().find(path);
    return t && t->gameObject().activeInHierarchy();
  }
  ThreeDays() {
    // Starting at 9:30 puts the first twelve-hour jump at 21:30 on the same date and the second at
    // 9:30 on the next.
    now = localTime(2026, 12, 20, 9, 30, 0);
    spins = asset<IntVariable>("Wheel spins used");
    spins->SetValue(0);
    daily = &make("Daily Reward Box");
    wheel = &make("Lucky Wheel Box");
    step();
  }
  void open(const char* channel) {
    ASSERT_TRUE(OpenMenuBox(w.engine, channel));
    run(0.5);
  }
};

TEST_F(ThreeDays, OneClaimAndOneFreeSpinADayAndNothingMoreBetween) {
  auto* setting = asset<DailyRewardSetting>("Daily Reward Setting").get();
  int gold = 0;
  for (int day = 0; day < 3; ++day) {
    SCOPED_TRACE("day " + std::to_string(day + 1));
    open("Show daily box");
    ASSERT_TRUE(shown(*daily, "Panel"));
    ASSERT_TRUE(shown(*daily, "Panel/Window/Claim"));
    button(*daily, "Panel/Window/Claim").press();
    land();
    // The saved number is one ahead of the loop's day, so the first claim stores 1. The default of
    // -1 would show that nothing was saved.
    EXPECT_EQ(SaveGame::Load(DailyRewardPopup::kClaimedIndexKey, -1), day + 1);
    const auto& reward = setting->items[size_t(day)].item;
    // Only rewards of this item add to the expected gold. Other rewards must leave the total
    // unchanged.
    if (reward.item->ID == "dollar") gold += reward.quantity;
    EXPECT_EQ(quantity("Gold"), gold);
    EXPECT_FALSE(shown(*daily, "Panel/Window/Claim"));
    button(*daily, "Panel/Window/No Thanks").press();
    run(0.5);
    EXPECT_FALSE(shown(*daily, "Panel"));

    open("Show spin box");
    auto& free = button(*wheel, "Panel/Window/Free Spin");
    ASSERT_TRUE(free.isInteractable());
    free.press();
    run(12.0);
    land();
    EXPECT_EQ(spins->Value(), day + 1);
    EXPECT_FALSE(free.isInteractable());
    gold = quantity("Gold");  // the wheel may have paid gold too

    // Twelve hours on, neither comes back.
    now += std::chrono::hours(12);
    button(*wheel, "Panel/Window/Close").press();
    run(0.5);
    open("Show spin box");
    EXPECT_FALSE(free.isInteractable());
    button(*wheel, "Panel/Window/Close").press();
    open("Show daily box");
    EXPECT_FALSE(shown(*daily, "Panel/Window/Claim"));
    button(*daily, "Panel/Window/No Thanks").press();
    run(0.5);
    now += std::chrono::hours(12);
  }
  // One spin a day over three days, with the evening visits adding none.
  EXPECT_EQ(spins->Value(), 3);
}

}  // namespace
