#include <gtest/gtest.h>

#include "BoxWorld.h"
#include "engine/animation/Animator.h"
#include "engine/render_scene/Camera.h"
#include "player/PlayerController.h"
#include "ui/boxes/CharacterModelPreview.h"

using Runner::Core::BoxChestSetting;
using Runner::Core::ItemRewardChest;

namespace {

// A chest room whose normal draws always give `goldPerChest` gold and whose skins (a crown and
// an axe) only come as the best prize.
struct Room : BoxWorld {
  static constexpr int goldPerChest = 10;
  Room() : BoxWorld(options()) {}
  static Options options() {
    Options o;
    o.before = [](BoxWorld& w) {
      auto* s = BoxChestSetting::Instance();
      s->items = {{w.item("Gold"), goldPerChest, 100, false},
                  {w.item("Crown"), 1, 0, false},
                  {w.item("Axe"), 1, 0, false}};
    };
    return o;
  }
  std::shared_ptr<IntVariable> keys = asset<IntVariable>("Keys owned");
  engine::GameObject& room() { return at(*chest, "Room"); }
  engine::GameObject& chestAt(int i) {
    return at(*chest, "Room/Chests/Chest " + std::to_string(i));
  }
  engine::GameObject& refill() { return at(*chest, "Room/Watch Ads"); }
  engine::GameObject& usedMark(int slot) {
    return at(*chest, "Room/Keys/Key " + std::to_string(slot) + "/Used");
  }
  engine::GameObject& closed(int i) { return chestAt(i).transform().find("Closed")->gameObject(); }
  bool opened(int i) { return chestAt(i).transform().find("Open")->gameObject().activeSelf(); }
  void openRoom() {
    keys->SetValue(3);
    asset<BoolGameEvent>("Open chest")->Raise(true);
    seconds(0.5f);
  }
  // Opens chest i and waits for its lock and its coins.
  void open(int i) {
    click(closed(i));
    seconds(1.5f);
  }
};

}  // namespace

// A roll r in [0, total) draws the first entry whose running sum of percents exceeds it.
TEST(ChestRoomTest, TheDrawRanges) {
  BoxWorld w;
  BoxChestSetting s;
  s.items = {{w.item("Gold"), 50, 50, false},
             {w.item("Key"), 1, 30, false},
             {w.item("Crown"), 1, 20, false}};
  EXPECT_EQ(s.GetTotalPercent(), 100);
  struct Case {
    int r, entry;
  };
  for (const Case c : {Case{0, 0}, Case{49, 0}, Case{50, 1}, Case{79, 1}, Case{80, 2}, Case{99, 2}})
    EXPECT_EQ(s.IndexForRoll(c.r), c.entry) << c.r;
  // Percents that add up to nothing: the draw is over 100 and always gives the first entry.
  for (auto& i : s.items) i.percent = 0;
  EXPECT_EQ(s.GetTotalPercent(), 0);
  for (int r : {0, 42, 99}) EXPECT_EQ(s.IndexForRoll(r), 0);
  EXPECT_EQ(BoxChestSetting{}.IndexForRoll(3), -1);
}

// The best prizes go from the end of the list to its start, one per grant; once all have been
// given the marks are cleared and the first one is chosen again.
TEST(ChestRoomTest, TheBestPrizeRotation) {
  BoxWorld w;
  BoxChestSetting s;
  s.items = {{w.item("Crown"), 1, 10, false},
             {w.item("Axe"), 1, 10, false},
             {w.item("Gold"), 100, 80, false}};
  std::vector<std::string> given;
  for (int grant = 0; grant < 5; ++grant) {
    ItemRewardChest* best = s.GetBestPrice();
    ASSERT_NE(best, nullptr);
    given.push_back(best->item->name());
    best->status = true;  // as the chest marks it
  }
  EXPECT_EQ(given, (std::vector<std::string>{"Axe", "Crown", "Crown", "Axe", "Crown"}));
  s.items = {{w.item("Gold"), 100, 100, false}};
  EXPECT_EQ(s.GetBestPrice(), nullptr);  // nothing but common prizes
}

// A visit with three keys: three chests, then the refill for an ad; the first chest after it
// holds the best prize (credited at once, quantity 1); after the second refill and three more
// chests there is no third refill.
TEST(ChestRoomTest, AVisitWithThreeKeys) {
  Room w;
  const int gold = w.owned("Gold");
  w.openRoom();
  EXPECT_TRUE(Room::shown(w.room()));
  EXPECT_FALSE(Room::shown(w.refill()));
  EXPECT_EQ(w.asset<StringVariable>("Best price in chest")->Value(), "weapon_axe");
  for (int i = 1; i <= 3; ++i) {
    w.open(i);
    EXPECT_TRUE(w.opened(i));
    EXPECT_EQ(w.keys->Value(), 3 - i);
    EXPECT_TRUE(Room::shown(w.usedMark(i)));
    EXPECT_EQ(Room::shown(w.refill()), i == 3);
  }
  EXPECT_EQ(w.owned("Gold"), gold + 3 * Room::goldPerChest);  // landed on the room's counter
  w.open(4);                                                  // no key left in this set
  EXPECT_FALSE(w.opened(4));

  w.click(w.refill());
  EXPECT_EQ(w.keys->Value(), 3);
  EXPECT_FALSE(Room::shown(w.refill()));
  for (int slot = 1; slot <= 3; ++slot) EXPECT_FALSE(Room::shown(w.usedMark(slot)));
  EXPECT_EQ(w.chest->numberAdWatched, 1);
  w.click(w.closed(4));
  EXPECT_EQ(w.owned("Axe"), 1);  // the best prize, at once
  EXPECT_TRUE(Room::shown(w.at(*w.reward, "Skin Card")));
  w.click(w.at(*w.reward, "Skin Card/Use"));
  EXPECT_EQ(w.asset<StringVariable>("Chosen weapon")->Value(), "weapon_axe");
  w.seconds(1.5f);
  w.open(5);
  w.open(6);
  EXPECT_EQ(w.owned("Gold"), gold + 5 * Room::goldPerChest);
  EXPECT_EQ(w.owned("Axe"), 1);
  EXPECT_TRUE(Room::shown(w.refill()));

  w.click(w.refill());
  for (int i = 7; i <= 9; ++i) w.open(i);
  EXPECT_EQ(w.owned("Gold"), gold + 8 * Room::goldPerChest);
  EXPECT_EQ(w.owned("Crown"), 0);  // the second refill's chests draw normally
  EXPECT_FALSE(Room::shown(w.refill()));
  EXPECT_EQ(w.keys->Value(), 0);
  EXPECT_EQ(w.ads->rewardedShown, 2);
}

// While a chest opens the room swallows taps for 0.75 s.
TEST(ChestRoomTest, ATapWhileAChestOpensIsSwallowed) {
  Room w;
  w.openRoom();
  w.click(w.closed(1));
  w.seconds(0.3f);
  w.click(w.closed(2));
  EXPECT_TRUE(w.opened(1));
  EXPECT_FALSE(w.opened(2));
  EXPECT_EQ(w.keys->Value(), 2);
  w.seconds(0.5f);
  w.click(w.closed(2));
  EXPECT_TRUE(w.opened(2));
}

// Opening the room resets the chests, the key marks and the counters of the last visit.
TEST(ChestRoomTest, EachVisitStartsAfresh) {
  Room w;
  w.openRoom();
  w.open(1);
  w.click(w.at(*w.chest, "Room/No Thanks"));
  w.seconds(0.5f);
  EXPECT_FALSE(Room::shown(w.room()));
  w.openRoom();
  EXPECT_FALSE(w.opened(1));
  EXPECT_FALSE(Room::shown(w.usedMark(1)));
  EXPECT_EQ(w.chest->numberBoxOpend, 0);
  EXPECT_EQ(w.chest->numberAdWatched, 0);
}

// Leaving may show an interstitial (for the level played minus one: after a win the displayed
// level has moved on already) and asks for the next level.
TEST(ChestRoomTest, Leaving) {
  for (bool due : {true, false})
    for (int state : {1, -1}) {
      SCOPED_TRACE(due);
      SCOPED_TRACE(state);
      Room w;
      w.asset<IntVariable>("Displayed level")->SetValue(9);
      w.ads->interstitialDue = due;
      RaiseCounter<GameEvent> loads(w.asset<GameEvent>("Load-scene request"));
      EndGameEvent end;
      end.state = state;
      w.chest->OnLevelEnded(end);
      w.openRoom();
      w.click(w.at(*w.chest, "Room/No Thanks"));
      w.click(w.at(*w.chest, "Room/No Thanks"));  // a second tap while it closes
      EXPECT_EQ(loads.count, 1);
      EXPECT_EQ(w.ads->interstitialsShown, due ? 1 : 0);
      ASSERT_FALSE(w.ads->interstitialChecks.empty());
      EXPECT_EQ(w.ads->interstitialChecks.back(), state == 1 ? 7 : 8);
    }
}

// The preview wears the best prize (a weapon here) with the equipped hero and hat, shows off an
// attack, and is drawn only while the room is open.
TEST(ChestRoomTest, TheHeroPreviewWearsTheBestPrize) {
  Room w;
  auto& cam = w.engine.scenes().activeScene()->createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();
  auto* preview =
      w.chest->gameObject().getComponentInChildren<Runner::Core::UI::CharacterModelPreview>();
  ASSERT_NE(preview, nullptr);
  auto* model = preview->Model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->getComponent<PlayerController>(), nullptr);
  w.frames(2);
  EXPECT_FALSE(preview->Showing());
  w.openRoom();
  EXPECT_TRUE(preview->Showing());
  auto part = [&](const std::string& path) { return &model->transform().find(path)->gameObject(); };
  EXPECT_TRUE(part("Body/ArmR/Axe")->activeSelf());
  EXPECT_FALSE(part("Body/ArmR/Sword")->activeSelf());
  EXPECT_TRUE(part("Body/Head/Cap")->activeSelf());  // the equipped hat
  auto* animator = model->getComponent<engine::animation::Animator>();
  ASSERT_NE(animator, nullptr);
  const std::string state = animator->currentStateName();
  EXPECT_TRUE(state.rfind("Attack", 0) == 0 || state == "Idle") << state;
  w.click(w.at(*w.chest, "Room/No Thanks"));
  w.seconds(0.5f);
  EXPECT_FALSE(preview->Showing());
}
