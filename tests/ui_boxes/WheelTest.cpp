/*
 * Checks a prize wheel at three levels: its pure calculations, the turning wheel alone, and the
 * whole screen with its buttons, labels and milestone track. SpinFixture builds a bare wheel of
 * four slices and records finished spins through a listener. WheelFixture hands one settings
 * object, one inventory and one spin counter to both the manager and the track, so a spin shows
 * its effects on both. Tests that spin there open the screen, press a button and run the spin out
 * with finishSpin before they read the counters.
 */
#include <cmath>

#include "core/SaveGame.h"
#include "core/TimeModule.h"
#include "messaging/Variable.h"
#include "ui/boxes/SpinWheelManager.h"
#include "ui/boxes/WheelMainReward.h"
#include "ui/boxes/WheelManager.h"
#include "ui_boxes/BoxesWorld.h"

using namespace boxestest;
using namespace Runner::Core;
using namespace Runner::Core::UI;

namespace {

TEST(WheelDraw, EachSliceTakesItsShareOfTheChances) {
  // The running sums are 10, 40 and 100, and a draw belongs to the first slice whose sum lies
  // above it. So 9 is the last draw of slice 0, and 39 and 40 sit on either side of the next
  // border.
  const std::vector<int> chances{10, 30, 60};
  struct Case {
    int r, slice;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {39, 1}, {40, 2}, {99, 2}};
  for (auto& c : cases) EXPECT_EQ(SpinWheelManager::PickByChance(chances, c.r), c.slice) << c.r;
  // A slice with chance 0 is never drawn.
  const std::vector<int> withZero{5, 0, 5};
  // The sums are 5, 5 and 10: draws 0 to 4 go to slice 0 and 5 to 9 to slice 2, which leaves no
  // draw for slice 1.
  for (int r = 0; r < 10; ++r) EXPECT_NE(SpinWheelManager::PickByChance(withZero, r), 1) << r;
}

TEST(WheelPointer, DeflectsOnTheRiseAndSwingsBackPastAQuarter) {
  // With slices of 90 degrees the angle grows at twice the wheel's turn up to a quarter slice
  // (22.5 gives 45), then falls at the same rate (30 gives 45 - 2 x 7.5 = 30) and is zero at 50,
  // past the half. At -100 the wheel is 10 degrees into the next slice, so the pattern begins
  // again with 20.
  struct Case {
    float rotation, angle;
    bool tick, passedHalf;
  } cases[] = {{-10.f, 20.f, true, false},
               {-22.5f, 45.f, true, false},
               {-30.f, 30.f, false, false},
               {-50.f, 0.f, false, true},
               {-100.f, 20.f, true, false}};
  for (auto& c : cases) {
    auto p = SpinWheelManager::PointerFor(c.rotation, 90.f, false);
    EXPECT_NEAR(p.angle, c.angle, 1e-3f) << c.rotation;
    EXPECT_EQ(p.tick, c.tick) << c.rotation;
    EXPECT_EQ(p.passedHalf, c.passedHalf) << c.rotation;
    // The last argument mirrors the deflection: same size, opposite sign.
    EXPECT_NEAR(SpinWheelManager::PointerFor(c.rotation, 90.f, true).angle, -c.angle, 1e-3f);
  }
}

TEST(WheelTexts, TheFreeSpinCountdownReadsHoursMinutesSeconds) {
  // 86399 is one second short of a day. 3661 is 3600 + 60 + 1 and shows that the numbers are not
  // padded. A negative remainder reads as zero.
  EXPECT_EQ(WheelManager::CountdownText(86399), "23H 59M 59S");
  EXPECT_EQ(WheelManager::CountdownText(3661), "1H 1M 1S");
  EXPECT_EQ(WheelManager::CountdownText(-5), "0H 0M 0S");
}

// A wheel of four slices on its own.
struct SpinFixture : ::testing::Test, BoxesWorld {
  SpinWheelManager* spin = nullptr;
  engine::GameObject* wheel = nullptr;
  std::vector<int> finished;
  SpinFixture() {
    auto& root = object("Wheel Root");
    wheel = &object("Wheel", &root);
    wheel->getComponent<engine::ui::RectTransform>()->sizeDelta = {600.f, 600.f};
    spin = &root.addComponent<SpinWheelManager>();
    spin->wheel = wheel->ref();
    spin->handle = object("Handle", &root).ref();
    spin->autoGenerateParent = wheel->ref();
    spin->spinSpeed = 600.f;
    spin->minSpinSpeed = 40.f;
    spin->spinRounds = 5;
    // The chances are equal; a test that needs a known slice passes its index to
    // OnSpinButtonClick.
    for (int i = 0; i < 4; ++i) spin->items.push_back({std::to_string(i), "", 1, glm::vec4(1.f)});
    EXPECT_TRUE(spin->AutoGenerateSpin());
    spin->_onFinishSpin.addListener([this](int i) { finished.push_back(i); });
    step();
  }
};

TEST_F(SpinFixture, ThreeFullSpeedTurnsThenTwoSlowingTurnsOntoTheSlice) {
  spin->OnSpinButtonClick(2);
  EXPECT_TRUE(spin->IsWheelSpinning());
  // Three turns are 1080 degrees, which take 1.8 s at 600 degrees per second. The checks at 1.78 s
  // and 1.82 s bracket the change from the first phase to the slowing one.
  run(1.78);
  EXPECT_TRUE(spin->isSpinning);
  run(0.04);
  EXPECT_FALSE(spin->isSpinning);
  EXPECT_TRUE(spin->isSpinningFianl);
  // Phase 2 covers 720 + 2 x 90 degrees with the speed falling from 600 to 40 with the
  // distance: (900 / 560) ln(600 / 40) = 4.35 s.
  double phaseTwo = 0.0;
  float lastSpeed = spin->spinSpeed;
  // The cap of 10 s keeps a wheel that never stops from hanging the test; phaseTwo then misses
  // 4.35 and fails it.
  while (spin->IsWheelSpinning() && phaseTwo < 10.0) {
    run(1.0 / 64.0);
    phaseTwo += 1.0 / 64.0;
    EXPECT_LE(spin->mFinalSpinSpeed, lastSpeed + 1e-3f);
    lastSpeed = spin->mFinalSpinSpeed;
  }
  EXPECT_NEAR(phaseTwo, 4.35, 0.1);
  ASSERT_EQ(finished, std::vector<int>{2});
  EXPECT_EQ(spin->selectedItem, 2);
  // Slice 2 lies 2 x 90 degrees from the start; the whole turns are no longer part of the stored
  // rotation.
  EXPECT_FLOAT_EQ(spin->rotationSpin, -180.f);
  // Slice contents stay upright while the wheel stands turned.
  for (auto& s : spin->ListSlices)
    EXPECT_NEAR(std::abs(glm::dot(s.text->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.f,
                1e-4f);
}

TEST_F(SpinFixture, AForcedResultWaitsForTheNextSpinWhenOneIsRunning) {
  spin->OnSpinButtonClick(1);
  spin->OnSpinButtonClick(3);  // refused: the wheel turns already
  EXPECT_EQ(spin->selectedItem, 1);
  // The refused call still stores its index, while the running spin keeps its own target.
  EXPECT_EQ(spin->forceResult, 3);
  // This spin takes 1.8 s plus (810 / 560) ln 15 = 3.9 s, so 8 s is ample. The single entry in
  // finished shows that the stored 3 starts no spin by itself.
  run(8.0);
  ASSERT_EQ(finished, std::vector<int>{1});
  spin->OnSpinButtonClick();  // a free draw forgets the force
  EXPECT_EQ(spin->forceResult, -1);
}

TEST_F(SpinFixture, AMisconfiguredWheelDoesNotSpin) {
  // Each setting is put back before the next one is broken, so every refusal has one cause.
  spin->spinRounds = 2;
  spin->OnSpinButtonClick();
  EXPECT_FALSE(spin->IsWheelSpinning());
  spin->spinRounds = 5;
  // The slowing time holds ln(spinSpeed / minSpinSpeed), which has no bound as the minimum nears
  // zero: the wheel would never arrive.
  spin->minSpinSpeed = 0.f;
  spin->OnSpinButtonClick();
  EXPECT_FALSE(spin->IsWheelSpinning());
  spin->minSpinSpeed = 40.f;
  // Two items are too few to build a wheel, and the failed build blocks spinning although rounds
  // and speeds are valid again.
  spin->items.resize(2);
  EXPECT_FALSE(spin->AutoGenerateSpin());
  spin->OnSpinButtonClick();
  EXPECT_FALSE(spin->IsWheelSpinning());
}

// The wheel's screen: the wheel, its buttons and labels, and the milestone track.
struct WheelFixture : ::testing::Test, BoxesWorld {
  std::shared_ptr<WheelSetting> setting = std::make_shared<WheelSetting>();
  std::shared_ptr<IntVariable> spins;
  WheelManager* manager = nullptr;
  SpinWheelManager* spin = nullptr;
  WheelMainReward* track = nullptr;
  engine::ui::Button *free = nullptr, *ad = nullptr;
  engine::ui::Text *countdown = nullptr, *adsLeft = nullptr;
  engine::ui::Image* bar = nullptr;
  engine::GameObject* panel = nullptr;

  void slice(const std::string& item, int quantity, int chance) {
    setting->items.push_back({asset<BaseItem>(item), quantity, chance, glm::vec4(1.f)});
  }

  WheelFixture() {
    // Four hours before midnight, so a rule by calendar day and a rule by 24 hours give different
    // answers.
    now = localTime(2026, 12, 20, 20, 0, 0);
    spins = asset<IntVariable>("Wheel spins used");
    spins->SetValue(0);
    // The chances add up to 100. The knight and the crown hold 20 of them and are the two prizes
    // that do not count as common.
    slice("Gold", 100, 40);
    slice("Knight", 1, 10);
    slice("Key", 2, 20);
    slice("Crown", 1, 10);
    slice("Gold", 500, 20);
    setting->fallbackItemReplaceSkin = {asset<BaseItem>("Gold"), 250, 10, glm::vec4(1.f)};
    setting->mainRewards = {{{asset<BaseItem>("Gold"), 1000}, 3},
                            {{asset<BaseItem>("Axe"), 1}, 10}};
    setting->CountRolWatchADSEachDay = 3;

    auto& canvas = object("Canvas");
    panel = &object("Lucky Wheel", &canvas);
    // The panel stays inactive while its parts are added and wired; open() shows it once the
    // references are set.
    panel->setActive(false);
    auto& container = panel->addComponent<OrbitEngine::UI::UIElement>();
    auto& wheelRoot = object("Spin", panel);
    auto& wheel = object("Wheel", &wheelRoot);
    wheel.getComponent<engine::ui::RectTransform>()->sizeDelta = {600.f, 600.f};
    spin = &wheelRoot.addComponent<SpinWheelManager>();
    spin->wheel = wheel.ref();
    spin->handle = object("Handle", &wheelRoot).ref();
    spin->autoGenerateParent = wheel.ref();
    free = &button("Free", *panel);
    ad = &button("Ad", *panel);
    auto& countdownPanel = object("Countdown Panel", panel);
    countdown = &text("Countdown", countdownPanel);
    adsLeft = &text("Ads Left", *panel);

    auto& trackObj = object("Track", panel);
    auto& barObj = object("Bar", &trackObj);
    barObj.getComponent<engine::ui::RectTransform>()->sizeDelta = {800.f, 40.f};
    bar = &barObj.addComponent<engine::ui::Image>();
    auto& rowsObj = object("Rows", &trackObj);
    std::vector<engine::Ref<ItemWheelMainRewardUI>> pool;
    for (int i = 0; i < 2; ++i) {
      auto& r = object("Milestone " + std::to_string(i), &rowsObj);
      auto& v = r.addComponent<ItemWheelMainRewardUI>();
      v.claimedLayer = object("Claimed", &r).ref();
      v.quantity = text("Spins", r).ref<engine::ui::Text>();
      r.setActive(false);
      pool.push_back(v.ref<ItemWheelMainRewardUI>());
    }
    track = &trackObj.addComponent<WheelMainReward>();
    track->attachMent = rowsObj.ref();
    track->Items(pool);
    track->setting = setting;
    track->CountRoll = spins;
    track->processBar = bar->ref<engine::ui::Image>();
    track->inventory = inventory;
    track->offsetItem = {0.f, 30.f};

    manager = &panel->addComponent<WheelManager>();
    manager->data = setting;
    manager->spin = spin->ref<SpinWheelManager>();
    manager->CountRolled = spins;
    manager->inventory = inventory;
    manager->spinFree = free->ref<engine::ui::Button>();
    manager->spinWatchADS = ad->ref<engine::ui::Button>();
    manager->timeCountDown = countdown->ref<engine::ui::Text>();
    manager->timeCountWatchADS = adsLeft->ref<engine::ui::Text>();
    manager->container = container.ref<OrbitEngine::UI::UIElement>();
  }
  void open() {
    manager->show();
    step();
  }
  // Spins to the end and lets every prize land.
  void finishSpin() {
    // Gives up after 12 s of frames. A failed ASSERT leaves only this helper, so the calling test
    // still goes on to its own checks.
    for (int i = 0; i < 12 * 64 && spin->IsWheelSpinning(); ++i) run(1.0 / 64.0);
    ASSERT_FALSE(spin->IsWheelSpinning());
    run(0.5);
    land();
  }
  std::string sliceText(int i) { return spin->items[size_t(i)].text; }
  bool countdownShown() { return countdown->transform().parent()->gameObject().activeSelf(); }
};

TEST_F(WheelFixture, AnOwnedHeroIsTheFallbackFromTheStartAndAWonHatAfterTheNextChange) {
  // The knight is owned before the screen opens. The crown comes later, and its slice must change
  // within the inventory call itself, with no frame in between.
  inventory->ChangeQuantityItem(*asset<BaseItem>("Knight"), 1);
  open();
  ASSERT_EQ(manager->cacheData.size(), 5u);
  EXPECT_EQ(manager->cacheData[1].item->ID, "dollar");
  EXPECT_EQ(manager->cacheData[1].quantity, 250);
  EXPECT_EQ(sliceText(1), "250");
  EXPECT_EQ(manager->cacheData[3].item->ID, "hat_crown");  // not owned: stays
  EXPECT_EQ(sliceText(3), " ");
  inventory->ChangeQuantityItem(*asset<BaseItem>("Crown"), 1);
  EXPECT_EQ(manager->cacheData[3].item->ID, "dollar");
  EXPECT_EQ(sliceText(3), "250");
}

TEST_F(WheelFixture, TheFreeSpinReturnsADayLater) {
  open();
  EXPECT_TRUE(free->isInteractable());
  EXPECT_FALSE(countdownShown());
  free->press();
  EXPECT_FALSE(free->isInteractable());
  EXPECT_FALSE(ad->isInteractable());  // no second spin while the wheel turns
  finishSpin();
  EXPECT_EQ(spins->Value(), 1);
  EXPECT_FALSE(free->isInteractable());
  EXPECT_TRUE(ad->isInteractable());
  EXPECT_TRUE(countdownShown());
  // Started at 20:00, about 13 s of spinning ago.
  EXPECT_EQ(countdown->text.substr(0, 7), "23H 59M");
  // The day counts from the press at 20:00:00. Counted from the end of the spin, some 13 s more
  // would be left here.
  now = localTime(2026, 12, 21, 19, 59, 59);
  manager->UpdateView();
  EXPECT_FALSE(free->isInteractable());
  EXPECT_EQ(countdown->text, "0H 0M 1S");
  now = localTime(2026, 12, 21, 20, 0, 0);
  manager->UpdateView();
  EXPECT_TRUE(free->isInteractable());
  EXPECT_FALSE(countdownShown());
}

TEST_F(WheelFixture, AdSpinsAreCountedPerCalendarDay) {
  open();
  EXPECT_EQ(adsLeft->text, "3");
  ad->press();
  // The step gives the press a frame to start the wheel; finishSpin's loop ends at once on a wheel
  // that is not turning.
  step();
  finishSpin();
  EXPECT_EQ(adsLeft->text, "2");
  EXPECT_EQ(SaveGame::Load(WheelManager::kAdSpinsLeftKey, -1), 2);
  for (int i = 0; i < 2; ++i) {
    ad->press();
    step();
    finishSpin();
  }
  EXPECT_EQ(adsLeft->text, "0");
  EXPECT_FALSE(ad->isInteractable());
  EXPECT_EQ(spins->Value(), 3);
  // Past midnight the day's spins are back.
  now = localTime(2026, 12, 21, 0, 0, 5);
  // Only about four hours have passed since the first ad spin, so it is the new date that brings
  // the spins back, not a full day's wait.
  manager->UpdateView();
  EXPECT_EQ(adsLeft->text, "3");
  EXPECT_TRUE(ad->isInteractable());
  ad->press();
  step();
  finishSpin();
  EXPECT_EQ(adsLeft->text, "2");
}

TEST_F(WheelFixture, TheSpinThatReachesAMilestoneLandsOnACommonPrizeAndGrantsIt) {
  spins->SetValue(9);
  // The milestone at 3 spins is marked as claimed, so only the one at 10 is open when the count
  // starts at 9.
  SaveGame::SaveRecord(WheelMainReward::kClaimedKey, nlohmann::json::array({0}));
  open();
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.9f);
  for (int round = 0; round < 1; ++round) {
    free->press();
    // The slice is settled at the press, before the wheel has turned.
    const int landed = spin->selectedItem;
    const std::string id = manager->cacheData[size_t(landed)].item->ID;
    EXPECT_TRUE(id == "dollar" || id == "key") << id;
    finishSpin();
  }
  EXPECT_EQ(spins->Value(), 10);
  EXPECT_EQ(quantity("Axe"), 1);  // the milestone's prize, credited before its flight
  EXPECT_EQ(WheelMainReward::LoadClaimed(), (std::vector<int>{0, 1}));
  run(0.5);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1.f);
  // Rows stand along the bar at claimAt / length, the last one just inside its end.
  auto rows = track->GetItemsActive();
  ASSERT_EQ(rows.size(), 2u);
  // The first row stands at 3 / 10 of 800, 240 from the left edge. The last would stand at 800 but
  // is held at 0.97, which is 776.
  const float left = bar->getComponent<engine::ui::RectTransform>()->rect().min.x;
  EXPECT_NEAR(rows[0]->transform().localPosition().x, left + 0.3f * 800.f, 1e-3f);
  EXPECT_NEAR(rows[1]->transform().localPosition().x, left + 0.97f * 800.f, 1e-3f);
  EXPECT_FLOAT_EQ(rows[1]->transform().localPosition().y, 30.f);
  EXPECT_TRUE(rows[1]->claimedLayer->activeSelf());
}

TEST_F(WheelFixture, MilestoneSpinsAreAlwaysCommonOverManyDraws) {
  engine::Random& random = w.engine.random();
  // Draws over the full table would hit the knight or the crown 20 times in 100. Missing both 200
  // times has a chance of 0.8^200, far below one in a billion, so a wrong filter shows.
  for (int i = 0; i < 200; ++i) {
    const int s = WheelManager::DrawCommonSlice(setting->items, random);
    const std::string id = setting->items[size_t(s)].item->ID;
    ASSERT_TRUE(id == "dollar" || id == "key") << id;
  }
  // With no common slice to draw the result is -1, which a caller must test before using it as an
  // index.
  std::vector<SpinItemInfo> noCommon{setting->items[1], setting->items[3], setting->items[1]};
  EXPECT_EQ(WheelManager::DrawCommonSlice(noCommon, random), -1);
}

}  // namespace
