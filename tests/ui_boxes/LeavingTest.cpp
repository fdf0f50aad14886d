#include <gtest/gtest.h>

#include "BoxWorld.h"

namespace {

struct Leaving : BoxWorld {
  Leaving() = default;
  explicit Leaving(Options o) : BoxWorld(std::move(o)) {}
  std::shared_ptr<GameEvent> load = asset<GameEvent>("Load-scene request");
  std::shared_ptr<BoolGameEvent> openChest = asset<BoolGameEvent>("Open chest");
  RaiseCounter<GameEvent> loads{load};
  RaiseCounter<BoolGameEvent> chestOpens{openChest};
  engine::GameObject& room() { return at(*chest, "Room"); }
  // The skip of each panel, once it shows.
  engine::GameObject& skipOf(int state) {
    if (state == 1) return at(*box, "Win/Next");
    if (state == 0) return at(*box, "Revive/No Thanks");
    return at(*box, "Lost/No Thanks");
  }
  void openAndSkip(int state, int gold = 20, int keys = 0) {
    raiseEnd(endOfLevel(state, gold, keys));
    seconds(3.5f);
    click(skipOf(state));
  }
};

}  // namespace

// Keys picked up in a level are banked at every end of a level, at most 3; the banner's second
// raise of the same event adds nothing.
TEST(LeavingTest, KeysAreBankedAtTheEndOfTheLevel) {
  struct Case {
    int owned, pickedUp, banked;
  };
  const Case cases[] = {{2, 2, 3}, {0, 1, 1}, {3, 3, 3}, {1, 0, 1}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.owned << " + " << c.pickedUp);
    Leaving w;
    auto real = w.asset<IntVariable>("Keys owned");
    auto fake = w.asset<IntVariable>("Keys collected in the level");
    real->SetValue(c.owned);
    fake->SetValue(c.pickedUp);
    w.raiseEnd(w.endOfLevel(1, 10, c.pickedUp));
    EXPECT_EQ(real->Value(), c.banked);
    EXPECT_EQ(fake->Value(), 0);
    w.raiseEnd(w.endOfLevel(1, 10, c.pickedUp));
    EXPECT_EQ(real->Value(), c.banked);
  }
}

// With three keys any skip opens the chest room instead of asking for the next level, and no
// interstitial shows at that moment; with fewer the next level is asked for.
TEST(LeavingTest, ThreeKeysOpenTheChestRoom) {
  struct Case {
    const char* name;
    int state;
    int keysOwned;
    int keysPickedUp;
    bool room;
  };
  const Case cases[] = {
      {"win, 3 keys", 1, 3, 0, true},   {"win, 2 + 1 picked up", 1, 2, 1, true},
      {"loss, 3 keys", -1, 3, 0, true}, {"revive declined, 3 keys", 0, 3, 0, true},
      {"win, 2 keys", 1, 2, 0, false},  {"loss, no keys", -1, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Leaving w;
    w.ads->beforeEndGame = false;  // the interstitial would come on leaving
    w.ads->interstitialDue = true;
    w.asset<IntVariable>("Keys owned")->SetValue(c.keysOwned);
    w.asset<IntVariable>("Keys collected in the level")->SetValue(c.keysPickedUp);
    w.openAndSkip(c.state);
    w.seconds(0.5f);
    EXPECT_EQ(w.chestOpens.count, c.room ? 1 : 0);
    EXPECT_EQ(w.loads.count, c.room ? 0 : 1);
    EXPECT_EQ(Leaving::shown(w.room()), c.room);
    EXPECT_EQ(w.ads->interstitialsShown, c.room ? 0 : 1);
    // The box's panels have closed either way.
    EXPECT_FALSE(Leaving::shown(w.at(*w.box, "Win")));
    EXPECT_FALSE(Leaving::shown(w.at(*w.box, "Revive")));
    EXPECT_FALSE(Leaving::shown(w.at(*w.box, "Lost")));
  }
}

// The interstitial shows when the box opens (remote flag on) or when it is left (flag off),
// never both; a lost level shows none when the remote setting says so. The level asked about
// is the level played minus one, and every opening counts a level end.
TEST(LeavingTest, TheInterstitialComesOnceAtTheRightMoment) {
  struct Case {
    const char* name;
    bool beforeEndGame;
    bool disableWhenLose;
    int state;
    int atOpen;
    int atLeave;
  };
  const Case cases[] = {
      {"before, won", true, false, 1, 1, 0},
      {"after, won", false, false, 1, 0, 1},
      {"before, lost", true, false, -1, 1, 0},
      {"after, lost", false, false, -1, 0, 1},
      {"before, lost, off", true, true, -1, 0, 0},
      {"after, lost, off", false, true, -1, 0, 0},
      {"before, won, off for losses", true, true, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Leaving w;
    w.asset<IntVariable>("Displayed level")->SetValue(6);
    w.ads->beforeEndGame = c.beforeEndGame;
    w.ads->disableWhenLose = c.disableWhenLose;
    w.ads->interstitialDue = true;
    w.raiseEnd(w.endOfLevel(c.state, 20));
    EXPECT_EQ(w.ads->interstitialsShown, c.atOpen);
    EXPECT_EQ(w.ads->levelEnds, 1);
    w.seconds(3.5f);
    w.click(w.skipOf(c.state));
    EXPECT_EQ(w.ads->interstitialsShown, c.atOpen + c.atLeave);
    // The level played minus one: a win has moved the displayed level on already.
    for (int level : w.ads->interstitialChecks) EXPECT_EQ(level, c.state == 1 ? 4 : 5);
    EXPECT_EQ(w.loads.count, 1);
  }
}

// Three times the gold for an ad: a common offer is credited when its flying icons land, any
// other at once; either way the player then leaves. Skipped or timed out ads change nothing.
TEST(LeavingTest, ThreeTimesTheGoldForAnAd) {
  using Status = ScriptedAds::Status;
  struct Case {
    const char* name;
    Status result;
    bool paid;
  };
  for (const Case c :
       {Case{"success", Status::SUCCESS, true}, Case{"skipped", Status::SKIPPED, false},
        Case{"timed out", Status::TIME_OUT, false}}) {
    SCOPED_TRACE(c.name);
    Leaving w;
    w.ads->result = c.result;
    const int start = w.owned("Gold");
    w.raiseEnd(w.endOfLevel(1, 100));
    w.seconds(0.5f);
    EXPECT_EQ(w.owned("Gold"), start + 100);
    w.click(w.at(*w.box, "Payout/Watch"));
    EXPECT_EQ(w.owned("Gold"), start + 100);  // flying, not landed
    EXPECT_EQ(w.loads.count, c.paid ? 1 : 0);
    EXPECT_EQ(Leaving::interactable(w.at(*w.box, "Payout/Watch")), !c.paid);
    w.seconds(2.f);
    EXPECT_EQ(w.owned("Gold"), start + 100 + (c.paid ? 300 : 0));
  }
}

// An offer that is not common (a configuration could triple any item) is credited at once.
TEST(LeavingTest, AnOfferThatIsNotCommonIsCreditedAtOnce) {
  Leaving w;
  auto hat = w.item("Crown");
  EndGameEvent e = w.endOfLevel(1, 100);
  w.raiseEnd(e);
  w.box->cacheRewardADS = {hat, 1};
  w.seconds(0.5f);
  w.click(w.at(*w.box, "Payout/Watch"));
  EXPECT_EQ(w.owned("Crown"), 1);
  EXPECT_EQ(w.loads.count, 1);
}

// With the remote flag on, the event is first seen only by the banner; the box shows it
// TimeDelay seconds later and the banner goes a second after that.
TEST(LeavingTest, TheBannerComesFirstWhenTheRemoteSettingAsks) {
  Leaving::Options o;
  o.before = [](BoxWorld& w) { w.ads->delay = 1.5f; };
  Leaving w(o);
  EXPECT_EQ(w.pre->TimeDelay, 1.5f);
  EndGameEvent e = w.endOfLevel(1, 50);
  e.enablePreEndGame = true;
  w.raiseEnd(e);
  w.frames(1);
  auto& banner = w.at(*w.pre, "Won");
  EXPECT_TRUE(Leaving::shown(banner));
  EXPECT_FALSE(Leaving::shown(w.at(*w.box, "Win")));
  EXPECT_EQ(w.ads->levelEnds, 0);
  w.seconds(1.5f - 2 * kDt);
  EXPECT_FALSE(Leaving::shown(w.at(*w.box, "Win")));
  w.seconds(2 * kDt);
  EXPECT_TRUE(Leaving::shown(w.at(*w.box, "Win")));
  EXPECT_EQ(w.ads->levelEnds, 1);
  EXPECT_TRUE(Leaving::shown(banner));
  w.seconds(1.f + kDt);
  EXPECT_FALSE(Leaving::shown(banner));
  // A lost level with no second chance shows no banner but still reaches the box.
  EndGameEvent lost = w.endOfLevel(-1, 5);
  lost.enablePreEndGame = true;
  w.raiseEnd(lost);
  w.frames(1);
  EXPECT_FALSE(Leaving::shown(w.at(*w.pre, "Lost")));
  w.seconds(1.6f);
  EXPECT_TRUE(Leaving::shown(w.at(*w.box, "Lost")));
}
