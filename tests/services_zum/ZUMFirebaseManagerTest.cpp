/*
 * Checks how the Firebase manager starts up, reads remote values and passes events on.
 * FakeRemoteConfig holds back the dependency check until the test ends it, then answers fetches
 * with the values and status set beforehand. Events are read back from the analytics file, so a
 * dropped event shows up as a missing name. Remote values must be set before start(), because the
 * fetches happen during it.
 */
#include "services_zum/ZumWorld.h"

using namespace zumtest;

TEST(ZUMFirebaseManagerTest, EventsBeforeTheDependencyCheckEndsAreDropped) {
  ZumWorld w;
  w.step();
  EXPECT_FALSE(w.firebase->inited());
  w.firebase->LogEvent("Level_1_play");  // the first frames of the game
  w.step();
  w.remote->finishCheck(DependencyStatus::Available);
  // True without another step, because finishCheck returns only after the callback has run.
  EXPECT_TRUE(w.firebase->inited());
  w.firebase->LogEvent("Level_1_win", {"currentDisplayedLevel", "1"});
  // The earlier event was dropped and not queued: it does not appear even after initialisation.
  EXPECT_EQ(w.eventNames(), std::vector<std::string>{"Level_1_win"});
  EXPECT_EQ(w.events()[0]["params"]["currentDisplayedLevel"], "1");
  EXPECT_TRUE(w.analytics->collectionEnabled());
  EXPECT_EQ(w.analytics->sessionTimeout(), std::chrono::minutes(30));
}

TEST(ZUMFirebaseManagerTest, UnusableServicesFetchNothingAndOnlyTheDirectEventGoes) {
  ZumWorld w;
  // A value that must not arrive: with no fetch, the level stays at the built-in 1 instead of 9.
  w.remote->values = {{"level_start_interstital_ad", "9"}};
  w.start(DependencyStatus::UnavailableInvalid);
  EXPECT_FALSE(w.firebase->inited());
  EXPECT_EQ(w.remote->fetches, 0);
  EXPECT_EQ(w.firebase->levelEnableInterstitial, 1);  // built-in
  w.firebase->LogEvent("ChangeStatusMusicSound");
  // ZUMManager's event goes out although the Firebase manager is not initialised; the one before
  // it is dropped.
  w.zum->LogEvent("Voting_stars", {"starNumber", "4"});
  EXPECT_EQ(w.eventNames(), std::vector<std::string>{"Voting_stars"});
}

// A success does not save the second fetch, and a failure or a pending result does not add a
// third.
TEST(ZUMFirebaseManagerTest, ARunFetchesExactlyTwiceWhateverTheResults) {
  for (auto status :
       {LastFetchStatus::Success, LastFetchStatus::Failure, LastFetchStatus::Pending}) {
    ZumWorld w;
    w.remote->status = status;
    w.start();
    w.run(3.f);
    EXPECT_EQ(w.remote->fetches, 2) << int(status);
    EXPECT_EQ(w.firebase->indexFecth, 2) << int(status);
    w.firebase->FetchComplete(nullptr);  // a late third completion starts nothing
    EXPECT_EQ(w.remote->fetches, 2);
  }
}

// Whole numbers may have surrounding spaces or a sign, so " 7 " gives 7 and "+4" gives 4. Text
// that is no whole number, or does not fit an int, gives 0 and not the built-in value.
TEST(ZUMFirebaseManagerTest, RemoteKeysReadByTheRulesOfTheirKind) {
  ZumWorld w;
  w.remote->values = {
      {"level_start_interstital_ad", " 7 "},
      {"step_interstitial_ad", "1.5"},
      {"level_vote_app", "abc"},
      {"vote_app", "true"},
      {"enable_banner_ad", "1"},
      {"time_delay_show_interstital_ad", "abc"},
      {"step_interstital_ad_2", "+4"},
      {"enable_offline_notify", "-2"},
      {"level_display_daily_login", "99999999999"},
  };
  w.remote->status = LastFetchStatus::Success;
  EXPECT_TRUE(w.firebase->isEnableInterstitalBeforeEndGame);  // built-in until a fetch
  w.start();
  auto& f = *w.firebase;
  EXPECT_EQ(f.levelEnableInterstitial, 7);
  EXPECT_EQ(f.stepDisplayAds, 0);         // not a whole number
  EXPECT_EQ(f.levelEnableVoteApp, 0);     // not a number
  EXPECT_EQ(f.levelEnableDailyLogin, 0);  // too large
  EXPECT_TRUE(f.isVoteApp);
  EXPECT_TRUE(f.isEnableBannerAds);
  EXPECT_FLOAT_EQ(f.timeDelayShowInterstitalAd, 0.f);  // "abc" as a float
  EXPECT_EQ(f.stepInterstitialAds2, 4);
  EXPECT_EQ(f.offlineNotification, -2);
  // Keys the remote configuration does not have: 0, and false although built in as true.
  EXPECT_FALSE(f.isEnableInterstitalBeforeEndGame);
  EXPECT_FALSE(f.isEnabledSkipButton);
  EXPECT_EQ(f.levelEnableInterstitial2, 0);
  EXPECT_EQ(f.GetIntValue(""), 0);
  EXPECT_EQ(f.GetStringValue(""), "");

  // A decimal comma and "inf" are refused, while an exponent is accepted. The expected values are
  // exact in binary, so they can be compared without a tolerance.
  const struct {
    const char* text;
    std::optional<float> value;
  } decimals[] = {{"2.5", 2.5f},         {" -0.25 ", -0.25f}, {"1e2", 100.f},
                  {"abc", std::nullopt}, {"", std::nullopt},  {"1,5", std::nullopt},
                  {"inf", std::nullopt}};
  for (const auto& d : decimals) {
    std::string why;
    EXPECT_EQ(ZUMFirebaseManager::ParseDecimal(d.text, why), d.value) << d.text;
  }
}

TEST(ZUMFirebaseManagerTest, ParameterListsAreTakenInPairs) {
  ZumWorld w;
  w.start();
  w.firebase->LogEvent("Three", {"a", "1", "b"});
  w.firebase->LogEvent("Two", {"starNumber", "3"});
  const auto e = w.events();
  ASSERT_EQ(e.size(), 2u);
  // An odd last name is kept, with an empty string as its value.
  EXPECT_EQ(e[0]["params"], nlohmann::json({{"a", "1"}, {"b", ""}}));
  EXPECT_EQ(e[1]["params"], nlohmann::json({{"starNumber", "3"}}));
}

TEST(ZUMFirebaseManagerTest, GameplayEventsGoThroughTheManager) {
  ZumWorld w;
  Analytics::LogEvent("Level_2_lose", {{"currentDisplayedLevel", "2"}});  // before the check
  w.start();
  Analytics::LogEvent("Level_2_win", {{"currentDisplayedLevel", "2"}});
  // The event sent before start() is lost here too, so the Analytics route obeys the same gate as
  // the manager.
  EXPECT_EQ(w.eventNames(), std::vector<std::string>{"Level_2_win"});
}

TEST(ZUMFirebaseManagerTest, TheBannerStepIsRaisedToOne) {
  ZumWorld w;
  w.firebase->stepDisplayBannerAds = 0;
  EXPECT_EQ(w.firebase->GetStepBannerAds(), 1);
  // The getter writes the raised value back to the field, so later direct reads see 1 as well.
  EXPECT_EQ(w.firebase->stepDisplayBannerAds, 1);
  w.firebase->stepDisplayBannerAds = -4;
  EXPECT_EQ(w.firebase->GetStepBannerAds(), 1);
}
