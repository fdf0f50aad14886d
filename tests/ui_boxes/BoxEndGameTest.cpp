#include <gtest/gtest.h>

#include <cmath>

#include "BoxWorld.h"
#include "engine/ui/Image.h"
#include "messaging/EventBus.h"

using Runner::Core::UI::BoxEndGame;

namespace {

struct EndBox : BoxWorld {
  engine::GameObject& win() { return at(*box, "Win"); }
  engine::GameObject& revive() { return at(*box, "Revive"); }
  engine::GameObject& lost() { return at(*box, "Lost"); }
  engine::GameObject& card() { return at(*box, "Payout/Card"); }
  engine::GameObject& use() { return at(*box, "Payout/Card/Use"); }
  engine::GameObject& watch() { return at(*box, "Payout/Watch"); }
  engine::GameObject& next() { return at(*box, "Win/Next"); }
  engine::GameObject& noThanks() { return at(*box, "Win/No Thanks"); }
  std::string percent() { return text(at(*box, "Payout/Card/Bar/Percent")); }
  float bar() {
    return at(*box, "Payout/Card/Bar/Fill").getComponent<engine::ui::Image>()->fillAmount();
  }
  float progress() { return asset<FloatVariable>("Reward progress in the level")->Value(); }
  void setProgress(float p) { asset<FloatVariable>("Reward progress in the level")->SetValue(p); }
  engine::GameObject& skinCard() { return at(*reward, "Skin Card"); }
};

// Records the reward events the box triggers on the typed bus.
struct RewardRecorder {
  std::vector<RewardEvent> events;
  RewardRecorder() {
    EventBus::Register<RewardEvent>(this, [this](const RewardEvent& e) { events.push_back(e); });
  }
  ~RewardRecorder() { EventBus::Unregister<RewardEvent>(this); }
};

}  // namespace

// One win on the main-reward card: the bar shows the progress before the level, then counts up
// from 0.25 s to 0.75 s to the progress after it; the N-th win unlocks the reward.
TEST(BoxEndGameTest, AWinAdvancesTheMainRewardByOneWin) {
  struct Case {
    const char* name;
    int needed;
    int winsBefore;
    const char* atStart;
    const char* atEnd;
    bool unlocks;
  };
  const Case cases[] = {
      {"first of four", 4, 0, "0%", "25%", false},
      {"third of four", 4, 2, "50%", "75%", false},
      {"last of three", 3, 2, "66%", "100%", true},
      {"a single win", 1, 0, "0%", "100%", true},
  };
  auto number = [](const std::string& t) { return std::stoi(t); };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EndBox w;
    w.config().rewardEndGame[0].WinCountNeeded = c.needed;
    w.setProgress(float(c.winsBefore) / float(c.needed));
    w.box->awake();  // as the box is created with the level: the progress and index it starts with
    RewardRecorder rewards;
    w.raiseEnd(w.endOfLevel(1, 100));
    w.frames(1);
    EXPECT_TRUE(EndBox::shown(w.win()));
    EXPECT_TRUE(EndBox::shown(w.card()));
    EXPECT_EQ(w.percent(), c.atStart);
    w.seconds(0.25f - 2 * kDt);
    EXPECT_EQ(w.percent(), c.atStart);  // the count waits a quarter of a second
    w.seconds(0.25f + kDt);             // halfway through the count
    EXPECT_GT(number(w.percent()), number(c.atStart));
    EXPECT_LT(number(w.percent()), number(c.atEnd));
    w.seconds(0.3f);
    EXPECT_EQ(w.percent(), c.atEnd);
    EXPECT_NEAR(w.bar(), float(c.winsBefore + 1) / float(c.needed), 1e-4f);
    EXPECT_EQ(EndBox::text(w.use()), "USE");
    EXPECT_EQ(EndBox::interactable(w.use()), c.unlocks);
    const int index = Runner::Core::SaveGame::Load("IndexRewardEndGame", 0);
    if (c.unlocks) {
      ASSERT_EQ(rewards.events.size(), 1u);
      EXPECT_EQ(rewards.events[0].item->ID, "hero_ninja");
      EXPECT_EQ(rewards.events[0].quantity, 1);
      EXPECT_TRUE(rewards.events[0].watchADS);
      EXPECT_EQ(rewards.events[0].pos, glm::vec2(0.f));
      EXPECT_EQ(index, 1);
      EXPECT_EQ(w.progress(), 0.f);
      EXPECT_TRUE(EndBox::shown(w.skinCard()));  // the reward box reveals the skin
    } else {
      EXPECT_TRUE(rewards.events.empty());
      EXPECT_EQ(index, 0);
      EXPECT_NEAR(w.progress(), float(c.winsBefore + 1) / float(c.needed), 1e-6f);
    }
    // The skips: three seconds after the box opened, unless the reward's card is still up.
    w.seconds(2.1f);
    EXPECT_FALSE(EndBox::shown(w.next()));
    w.seconds(0.2f);
    EXPECT_EQ(EndBox::shown(w.next()), !c.unlocks);
    EXPECT_EQ(EndBox::shown(w.noThanks()), !c.unlocks);
    if (!c.unlocks) {
      EXPECT_FALSE(EndBox::interactable(w.noThanks()));  // "Next" leads; "No, thanks" waits
      continue;
    }
    // Closing the reveal ("USE" on the skin card) brings the skips.
    w.click(w.at(*w.reward, "Skin Card/Use"));
    EXPECT_TRUE(EndBox::shown(w.next()));
    EXPECT_TRUE(EndBox::shown(w.noThanks()));
    EXPECT_FALSE(EndBox::interactable(w.noThanks()));
  }
}

// N wins of a fraction always make exactly 1, whatever the float's rounding.
TEST(BoxEndGameTest, TheNthWinAlwaysUnlocks) {
  for (int needed : {3, 5, 6, 7, 9, 10, 11, 13}) {
    SCOPED_TRACE(needed);
    EndBox w;
    w.config().rewardEndGame[0].WinCountNeeded = needed;
    w.box->awake();
    for (int win = 1; win <= needed; ++win) {
      w.raiseEnd(w.endOfLevel(1, 10));
      w.frames(2);
    }
    EXPECT_EQ(Runner::Core::SaveGame::Load("IndexRewardEndGame", 0), 1);
    EXPECT_EQ(w.progress(), 0.f);
  }
}

// Past the last main reward the card offers the fallback item every WinCountNeededFallbackReward
// wins, labelled "CLAIM"; claiming it credits it and flies it from the card.
TEST(BoxEndGameTest, PastTheListTheFallbackRewardIsClaimed) {
  EndBox w;
  Runner::Core::SaveGame::Save("IndexRewardEndGame", int(w.config().rewardEndGame.size()));
  w.config().WinCountNeededFallbackReward = 2;
  w.setProgress(0.5f);
  w.box->awake();
  RewardRecorder rewards;
  const int gold = w.owned("Gold");
  w.asset<IntVariable>("Displayed level")->SetValue(2);  // level 1 won: the count has moved on
  w.raiseEnd(w.endOfLevel(1, 40));
  w.seconds(0.5f);  // the card has sprung up
  EXPECT_EQ(EndBox::text(w.use()), "CLAIM");
  EXPECT_TRUE(EndBox::interactable(w.use()));
  ASSERT_EQ(rewards.events.size(), 1u);  // the unlock shows the fallback as a reward
  EXPECT_EQ(rewards.events[0].item->ID, "dollar");
  EXPECT_EQ(rewards.events[0].quantity, w.config().fallbackRewardEndgame.quantity);
  EXPECT_EQ(w.owned("Gold"), gold + 40);  // the level's gold; the fallback waits for "CLAIM"
  w.click(w.use());
  EXPECT_EQ(w.owned("Gold"), gold + 40 + w.config().fallbackRewardEndgame.quantity);
  EXPECT_FALSE(EndBox::interactable(w.use()));
  ASSERT_EQ(rewards.events.size(), 2u);
  EXPECT_FALSE(rewards.events[1].watchADS);
  EXPECT_NE(rewards.events[1].pos, glm::vec2(0.f));  // from the card's icon
  EXPECT_EQ(w.analytics->count("Level_1_UseMainReward"), 1);
}

// "USE" equips the unlocked hero; the "in use" confirmation plays while the win panel is up.
TEST(BoxEndGameTest, UseEquipsTheUnlockedHero) {
  EndBox w;
  w.config().rewardEndGame[0].WinCountNeeded = 1;
  w.box->awake();
  Runner::Core::SaveGame::Save("FirstClaimReward", true);
  w.ads->rewardedReady = false;  // the skin card waives its ad gate and offers "No thanks!"
  w.raiseEnd(w.endOfLevel(1, 10));
  w.seconds(2.1f);
  EXPECT_EQ(EndBox::text(w.at(*w.reward, "Skin Card/Skip")), "No thanks!");
  w.click(w.at(*w.reward, "Skin Card/Skip"));
  w.seconds(0.5f);
  EXPECT_FALSE(EndBox::shown(w.skinCard()));
  EXPECT_TRUE(EndBox::shown(w.next()));  // the card's close brought the skips
  auto& used = w.at(*w.box, "Payout/Card/Used");
  EXPECT_FALSE(EndBox::shown(used));
  w.click(w.use());
  EXPECT_EQ(w.asset<StringVariable>("Chosen hero")->Value(), "hero_ninja");
  EXPECT_EQ(EndBox::text(w.use()), "USED");
  EXPECT_TRUE(EndBox::shown(used));
}

// The revive offer of `timeRevie` seconds: the give-up controls come after a fifth of it, the
// watch button goes when it runs out.
TEST(BoxEndGameTest, TheReviveCountDown) {
  struct Case {
    int timeRevie;
  };
  for (const Case c : {Case{10}, Case{5}}) {
    SCOPED_TRACE(c.timeRevie);
    EndBox w;
    w.config().timeRevie = c.timeRevie;
    w.raiseEnd(w.endOfLevel(0, 30));
    w.frames(1);
    auto& skip = w.at(*w.box, "Revive/Skip");
    auto& giveUp = w.at(*w.box, "Revive/No Thanks");
    auto& watchToRevive = w.at(*w.box, "Revive/Watch");
    auto* fill = w.at(*w.box, "Revive/Count Down/Fill").getComponent<engine::ui::Image>();
    const float fifth = float(c.timeRevie) / 5.f;
    EXPECT_TRUE(EndBox::shown(w.revive()));
    EXPECT_FALSE(EndBox::shown(w.at(*w.box, "Payout")));
    w.seconds(fifth - 0.1f);
    EXPECT_FALSE(EndBox::shown(skip));
    EXPECT_FALSE(EndBox::shown(giveUp));
    w.seconds(0.2f);
    EXPECT_TRUE(EndBox::shown(skip));
    EXPECT_TRUE(EndBox::shown(giveUp));
    w.seconds(float(c.timeRevie) / 2.f - fifth - 0.1f);
    // Halfway through, with the tweens' default ease (out-quad): a quarter left.
    EXPECT_NEAR(fill->fillAmount(), 0.25f, 0.02f);
    w.seconds(float(c.timeRevie) / 2.f - 0.2f);
    EXPECT_TRUE(EndBox::shown(watchToRevive));
    EXPECT_TRUE(EndBox::interactable(watchToRevive));
    w.seconds(0.2f);
    EXPECT_FALSE(EndBox::shown(watchToRevive));
    EXPECT_FALSE(EndBox::interactable(watchToRevive));
    EXPECT_EQ(fill->fillAmount(), 0.f);
  }
}

// A revive ad: the revive channel is raised and the offer closes at once; a skipped or timed out
// ad changes nothing, and without an ad ready the dialog says so and the offer stays.
TEST(BoxEndGameTest, WatchingToRevive) {
  using Status = ScriptedAds::Status;
  struct Case {
    const char* name;
    bool ready;
    Status result;
    bool revived;
  };
  const Case cases[] = {{"success", true, Status::SUCCESS, true},
                        {"skipped", true, Status::SKIPPED, false},
                        {"timed out", true, Status::TIME_OUT, false},
                        {"no ad ready", false, Status::SUCCESS, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EndBox w;
    w.asset<IntVariable>("Displayed level")->SetValue(7);
    w.ads->rewardedReady = c.ready;
    w.ads->result = c.result;
    RaiseCounter<RevieEventGameEvent> revives(w.asset<RevieEventGameEvent>("Player reviving"));
    w.raiseEnd(w.endOfLevel(0, 30));
    w.frames(2);
    w.click(w.at(*w.box, "Revive/Watch"));
    EXPECT_EQ(revives.count, c.revived ? 1 : 0);
    EXPECT_EQ(EndBox::shown(w.revive()), !c.revived);
    EXPECT_EQ(w.ads->noAdsDialogs, c.ready ? 0 : 1);
    EXPECT_EQ(w.analytics->count("Level_7_WatchToRevive"), 1);
    if (!c.revived) {
      EXPECT_TRUE(EndBox::interactable(w.at(*w.box, "Revive/Watch")));
    }
  }
}

// The three-times offer is labelled with "." between groups of three digits.
TEST(BoxEndGameTest, TheOfferLabel) {
  struct Case {
    long long quantity;
    const char* label;
  };
  const Case cases[] = {{0, "+0"},          {999, "+999"},           {1000, "+1.000"},
                        {12500, "+12.500"}, {3703701, "+3.703.701"}, {123456789, "+123.456.789"}};
  for (const auto& c : cases) EXPECT_EQ(BoxEndGame::OfferLabel(c.quantity), c.label);
  EndBox w;
  w.raiseEnd(w.endOfLevel(1, 1234567));
  EXPECT_EQ(EndBox::text(w.at(*w.box, "Payout/Watch/Reward")), "+3.703.701");
  EXPECT_EQ(w.box->cacheRewardADS.quantity, 3703701);
}

// The level's gold is credited when the box opens, and once only: a revive offer pays it, and
// the end after the revive pays only what was collected since.
TEST(BoxEndGameTest, TheLevelsGoldIsPaidOnce) {
  EndBox w;
  const int start = w.owned("Gold");
  w.raiseEnd(w.endOfLevel(0, 50));
  EXPECT_EQ(w.owned("Gold"), start + 50);
  w.frames(1);
  w.click(w.at(*w.box, "Revive/Watch"));
  w.seconds(1.f);
  w.raiseEnd(w.endOfLevel(1, 80));
  EXPECT_EQ(w.owned("Gold"), start + 80);
  auto rows = w.box->boxRewards->GetItemsActive();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(EndBox::text(rows[0]->gameObject()), "+80");
}
