/*
 * Checks a seven-day reward popup: which day is current, which buttons show, how the countdown
 * reads, and what a claim saves and grants. The fixture builds the panel by hand in the test
 * scene. A test that needs an earlier claim seeds the saved index and time first, then calls
 * open(), presses buttons and moves the clock with run(). Results are read from the save, the row
 * states and the recorded reward flights; gold reaches the inventory only once land() completes
 * its flight.
 */
#include "ui/boxes/DailyRewardPopup.h"

#include "core/SaveGame.h"
#include "core/TimeModule.h"
#include "core/utils/Extensions.h"
#include "ui_boxes/BoxesWorld.h"

using namespace boxestest;
using namespace Runner::Core;
using namespace Runner::Core::UI;

namespace {

// The popup as a scene has it: the panel with its rows, status line, clock and buttons.
struct DailyFixture : ::testing::Test, BoxesWorld {
  std::shared_ptr<DailyRewardSetting> setting = std::make_shared<DailyRewardSetting>();
  DailyRewardPopup* popup = nullptr;
  // Borrowed pointers, in day order, to row components that belong to the scene.
  std::vector<ItemDailyRewardUI*> rows;
  engine::ui::Text* status = nullptr;
  engine::ui::Button *claim = nullptr, *watch = nullptr, *noThanks = nullptr;
  engine::GameObject* clock = nullptr;

  // Appends one day, so the order of the calls sets the index that setSaved() and savedIndex()
  // refer to.
  void day(const std::string& item, int quantity) {
    ItemDailyReward d;
    d.item.item = asset<BaseItem>(item);
    d.item.quantity = quantity;
    setting->items.push_back(d);
  }

  DailyFixture() {
    // Tests place the last claim relative to this fixed instant, so their results don't depend on
    // when they run.
    now = localTime(2026, 12, 20, 20, 0, 0);
    // Indices 0 to 6, one per row built below. The tests rely on these values: index 2 is 250
    // keys, 3 is 300 gold and 6 is the skin that wraps the calendar.
    day("Gold", 100);
    day("Gold", 1500);
    day("Key", 250);
    day("Gold", 300);
    day("Cap", 1);
    day("Gold", 500);
    day("Knight", 1);
    auto& canvas = object("Canvas");
    auto& panel = object("Daily Reward", &canvas);
    panel.setActive(false);
    auto& container = panel.addComponent<OrbitEngine::UI::UIElement>();
    auto& list = object("Rows", &panel);
    std::vector<engine::Ref<ItemDailyRewardUI>> pool;
    for (int i = 0; i < 7; ++i) {
      auto& r = object("Row " + std::to_string(i), &list);
      auto& view = r.addComponent<ItemDailyRewardUI>();
      view.currentDayLayer = object("Current", &r).ref();
      view.claimedLayer = object("Claimed", &r).ref();
      view.unClaimedLayer = object("Unclaimed", &r).ref();
      view.icon = object("Icon", &r).addComponent<engine::ui::Image>().ref<engine::ui::Image>();
      view.quantityText = text("Quantity", r).ref<engine::ui::Text>();
      // Rows start hidden and calendar() skips hidden ones, so a day appears in its string only
      // after the popup has turned its row on.
      r.setActive(false);
      pool.push_back(view.ref<ItemDailyRewardUI>());
      rows.push_back(&view);
    }
    status = &text("Status", panel);
    clock = &object("Clock", &panel);
    claim = &button("Claim", panel);
    watch = &button("Watch", panel);
    noThanks = &button("No Thanks", panel);
    popup = &panel.addComponent<DailyRewardPopup>();
    popup->attachMent = list.ref();
    popup->Items(pool);
    popup->container = container.ref<OrbitEngine::UI::UIElement>();
    popup->dailySetting = setting;
    popup->timeStatus = status->ref<engine::ui::Text>();
    popup->btnClaim = claim->ref<engine::ui::Button>();
    popup->btnWatch = watch->ref<engine::ui::Button>();
    popup->btnNoThanks = noThanks->ref<engine::ui::Button>();
    // The same inventory that quantity() reads, so what the popup grants can be checked there.
    popup->inventory = inventory;
    popup->clockObject = clock->ref();
  }

  void open() {
    popup->show();
    step();
  }
  // The fallback of -99 is no valid day, so a missing save can't pass for index 0.
  int savedIndex() { return SaveGame::Load(DailyRewardPopup::kClaimedIndexKey, -99); }
  // The index is the day to claim next, counted from zero: 3 with a claim 25 hours old opens as
  // "CCC>...".
  void setSaved(int index, Clock::time_point lastClaim) {
    SaveGame::Save(DailyRewardPopup::kClaimedIndexKey, index);
    SaveGame::SaveRecord(DailyRewardPopup::kClaimedTimeKey, TimeModule{lastClaim}.toJson());
  }
  // "C" claimed, ">" current, "." to come, one letter per day.
  std::string calendar() {
    std::string s;
    for (auto* r : rows) {
      auto& d = r->Data();
      if (!d || !r->gameObject().activeSelf()) continue;
      // The current mark is tested first, so a row flagged both current and claimed reads as ">".
      s += d->now ? '>' : d->claimed ? 'C' : '.';
    }
    return s;
  }
  bool shown(engine::ui::Button* b) { return b->gameObject().activeSelf(); }
};

TEST(DailyRewardTexts, CountdownReadsHoursAndMinutesOrMinutesAndSeconds) {
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{86399.5, "23H 59M"}, {86400, "24H 0M"}, {3600, "1H 0M"},
               {3599, "59M 59S"},    {61, "1M 1S"},     {0.4, "0M 0S"}};
  // Fractions are dropped, so 86399.5 reads 23H 59M, and the hour form starts at exactly 3600
  // seconds.
  for (auto& c : cases) EXPECT_EQ(DailyRewardPopup::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST(DailyRewardTexts, RowQuantityIsKeysCountAbbreviatedGoldOrNothing) {
  BoxesWorld b;
  struct Case {
    const char* item;
    int quantity;
    std::string text;
  } cases[] = {{"Key", 250, "x250"},
               {"Gold", 15000, Ultis::Extensions::ToKMBTA2("15000")},
               {"Gold", 100, "100"},
               {"Knight", 1, ""},
               {"Cap", 1, ""}};
  for (auto& c : cases) {
    ItemWithQuantity q{b.asset<BaseItem>(c.item), c.quantity};
    EXPECT_EQ(ItemDailyRewardUI::QuantityText(q), c.text) << c.item;
  }
  // Without this the 15000 case would also pass if the helper returned its input unchanged, since
  // the expected text comes from that helper.
  EXPECT_NE(Ultis::Extensions::ToKMBTA2("15000"), "15000");
}

TEST_F(DailyFixture, FirstRunOffersDayOneAtOnce) {
  open();
  EXPECT_EQ(calendar(), ">......");
  EXPECT_TRUE(shown(claim));
  EXPECT_TRUE(claim->isInteractable());
  EXPECT_FALSE(shown(watch));
  EXPECT_FALSE(shown(noThanks));
  EXPECT_EQ(status->text, "txt/claim_now");  // the term, as no translation is loaded
  EXPECT_FALSE(clock->activeSelf());
}

TEST_F(DailyFixture, ClaimingDayFourSavesAndCountsDownADay) {
  setSaved(3, now - std::chrono::hours(25));
  open();
  EXPECT_EQ(calendar(), "CCC>...");
  ASSERT_TRUE(shown(claim));
  claim->press();
  EXPECT_EQ(savedIndex(), 4);
  auto saved = SaveGame::LoadRecord(DailyRewardPopup::kClaimedTimeKey);
  ASSERT_TRUE(saved);
  // Exact equality holds because the test clock doesn't move during the press.
  EXPECT_EQ(TimeModule::fromJson(*saved)->time, now);
  EXPECT_EQ(calendar(), "CCCC>..");
  EXPECT_FALSE(shown(claim));
  EXPECT_TRUE(shown(watch));
  EXPECT_TRUE(shown(noThanks));
  EXPECT_TRUE(clock->activeSelf());
  EXPECT_EQ(status->text, "24H 0M");
  // 64 frames of 15625 microseconds make exactly one second, leaving 86399 seconds, which reads
  // 23H 59M.
  run(1.0);
  EXPECT_EQ(status->text, "23H 59M");
  // Gold flies before it is counted.
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].item->ID, "dollar");
  EXPECT_EQ(rewards[0].quantity, 300);
  EXPECT_FALSE(rewards[0].watchADS);
  EXPECT_EQ(quantity("Gold"), 0);
  land();
  EXPECT_EQ(quantity("Gold"), 300);
}

TEST_F(DailyFixture, UnderAnHourTheCountdownShowsMinutesAndSeconds) {
  // 23 hours and 60 seconds gone leaves 3540 seconds, or 59M 0S; two seconds later 3538 reads 58M
  // 58S.
  setSaved(2, now - std::chrono::hours(23) - std::chrono::seconds(60));
  open();
  EXPECT_EQ(status->text, "59M 0S");
  run(2.0);
  EXPECT_EQ(status->text, "58M 58S");
  EXPECT_FALSE(shown(claim));
}

TEST_F(DailyFixture, TheCountdownOpensTheClaimWhenItRunsOut) {
  // Three seconds remain, so the four-second run passes the end with a second to spare.
  setSaved(1, now - std::chrono::hours(24) + std::chrono::seconds(3));
  open();
  EXPECT_FALSE(shown(claim));
  run(4.0);
  EXPECT_TRUE(shown(claim));
  EXPECT_TRUE(claim->isInteractable());
  EXPECT_EQ(status->text, "Claim to get Reward");
  EXPECT_EQ(calendar(), "C>.....");
}

TEST_F(DailyFixture, TheLastDayWrapsTheCalendar) {
  setSaved(6, now - std::chrono::hours(30));
  open();
  EXPECT_EQ(calendar(), "CCCCCC>");
  claim->press();
  // The skin is the player's at once; only gold and keys fly first.
  EXPECT_EQ(quantity("Knight"), 1);
  // Index 6 is the last of seven days, so the next one is 0 and every claimed mark is cleared,
  // while the day's wait still applies.
  EXPECT_EQ(savedIndex(), 0);
  EXPECT_EQ(calendar(), ">......");
  EXPECT_FALSE(shown(claim));
  EXPECT_EQ(status->text, "24H 0M");
  // The jump runs no frames; the run after it gives the popup frames in which to notice that the
  // wait is over.
  now += std::chrono::hours(24);
  run(1.0);
  EXPECT_TRUE(shown(claim));
  claim->press();
  EXPECT_EQ(savedIndex(), 1);
}

TEST_F(DailyFixture, AWatchedAdClaimsAtOnceAndRestartsTheCountdown) {
  setSaved(2, now - std::chrono::hours(5));
  open();
  EXPECT_EQ(status->text, "19H 0M");
  ASSERT_TRUE(shown(watch));
  const auto pressedAt = now;
  watch->press();
  run(0.5);
  EXPECT_EQ(savedIndex(), 3);
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0].item->ID, "key");
  EXPECT_EQ(rewards[0].quantity, 250);
  auto saved = SaveGame::LoadRecord(DailyRewardPopup::kClaimedTimeKey);
  ASSERT_TRUE(saved);
  // Only a lower bound, since the clock moves during the half second in which the ad finishes and
  // the claim is saved.
  EXPECT_GE(TimeModule::fromJson(*saved)->time, pressedAt);
  EXPECT_EQ(calendar(), "CCC>...");
  now += std::chrono::minutes(1);
  run(1.0);
  // Between 61 and 61.5 seconds have passed since the claim, so about 86339 remain, which reads
  // 23H 58M wherever in that half second it fell.
  EXPECT_EQ(status->text, "23H 58M");
}

TEST_F(DailyFixture, AClockSetBeforeTheLastClaimClaimsNothingByButton) {
  setSaved(2, now + std::chrono::hours(3));
  open();
  EXPECT_EQ(calendar(), "CCC>...");  // the next day reads as taken, the one after as current
  EXPECT_FALSE(shown(claim));
  EXPECT_TRUE(shown(watch));
  EXPECT_TRUE(watch->isInteractable());
  run(2.0);
  EXPECT_FALSE(shown(claim));
}

TEST_F(DailyFixture, NoThanksClosesThePopup) {
  // A claim one hour old keeps the popup in its waiting state, where No Thanks is shown;
  // FirstRunOffersDayOneAtOnce finds it hidden when a claim is open.
  setSaved(2, now - std::chrono::hours(1));
  open();
  ASSERT_TRUE(popup->gameObject().activeSelf());
  noThanks->press();
  step();
  EXPECT_FALSE(popup->gameObject().activeSelf());
}

}  // namespace
