/*
 * Checks when ads are shown, which unit is used and what the callers hear back. Most tests start a
 * ZumWorld, set pacing values on the Firebase manager or the ads manager, ask for an ad and run
 * the engine so that the network's answers arrive. Results are read from the network's counters
 * per format, the logged events and the callbacks. Scripted worlds let a test reward, close or
 * fail the ad on screen by hand, while the others complete it at once.
 */
#include "core/SaveGame.h"
#include "engine/storage/PreferencesStore.h"
#include "services_zum/ZumWorld.h"

using namespace zumtest;
using Status = ZUMAdsManager::ShowAdsStatus;

namespace {

// Plays one level end the way the end-of-level box does: counts it, then shows an interstitial
// when the pacing rule says so. Returns the unit shown, or "" when none was.
std::string levelEnd(ZumWorld& w, int level) {
  // The order matters: the count goes up before the check reads it, and the check also settles
  // which unit is current.
  auto& a = *w.adsManager;
  a.IncreateCountAds();
  if (!a.CheckDisplayInterstitial(level)) return "";
  const int before = w.ads->counts(AdFormat::Interstitial).displayed;
  // Read before showing, so the result names the unit the check chose even if the current one
  // changes afterwards.
  const std::string unit = a.currentInterAdsId;
  a.ShowInterstitialAd();
  w.run(0.2f);  // shown, hidden and loaded again
  // The displayed count tells a real display from a call that found no ad loaded.
  return w.ads->counts(AdFormat::Interstitial).displayed > before ? unit : "shown-but-not-ready";
}

}  // namespace

// The rows run in order in one world, so the counter carries over from level to level. Levels 1
// and 2 use the first unit; from 4 on every second level uses the second. That makes five
// displays, at 1, 2, 4, 6 and 8, matching the event counts below.
TEST(ZUMAdsManagerTest, ThePacingRuleWithTheBuiltInValues) {
  ZumWorld w;
  w.start();
  const auto first = w.adsManager->Interstitial_ID_AppLovin;
  const auto second = w.adsManager->Interstitial_ID_AppLovin_2;
  const struct {
    int level;
    std::string shown;
  } table[] = {{0, ""}, {1, first},  {2, first}, {3, ""},     {4, second},
               {5, ""}, {6, second}, {7, ""},    {8, second}, {9, ""}};
  for (const auto& row : table) EXPECT_EQ(levelEnd(w, row.level), row.shown) << row.level;
  const auto names = w.eventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Monetize_interstital"), 5);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Monetize_interstital_success"), 5);
}

// With a start level of 0 or -1 the first unit stays current for levels 0 to 11, and each level
// from 1 on may show an ad.
TEST(ZUMAdsManagerTest, TheSecondSetNeedsAStartLevelOfOneOrMore) {
  for (int start : {0, -1}) {
    ZumWorld w;
    w.start();
    w.firebase->levelEnableInterstitial2 = start;
    for (int level = 0; level < 12; ++level) {
      w.adsManager->IncreateCountAds();
      EXPECT_EQ(w.adsManager->CheckDisplayInterstitial(level), level >= 1) << level;
      // No ad is shown in this loop, so the counter is reset by hand to give each level a fresh
      // count of one.
      w.adsManager->countInterstitial = 0;
    }
    EXPECT_EQ(w.adsManager->currentInterAdsId, w.adsManager->Interstitial_ID_AppLovin);
  }
}

TEST(ZUMAdsManagerTest, BelowTheThresholdTheAnswerIsNoAndTheCounterKeepsRising) {
  ZumWorld w;
  w.start();
  w.adsManager->currentEnableLevelInterAdsId = 5;
  // Puts the second set out of reach of levels 4 and 5, so only the threshold of 5 decides.
  w.firebase->levelEnableInterstitial2 = 10;
  for (int i = 1; i <= 6; ++i) {
    w.adsManager->IncreateCountAds();
    EXPECT_FALSE(w.adsManager->CheckDisplayInterstitial(4));
    // A refusal does not reset the counter: after six level ends it is 6, and level 5 is then
    // allowed at once.
    EXPECT_EQ(w.adsManager->countInterstitial, i);
  }
  EXPECT_TRUE(w.adsManager->CheckDisplayInterstitial(5));
  // A fetch after initialisation leaves the first set alone.
  w.firebase->stepDisplayAds = 9;
  EXPECT_EQ(w.adsManager->currentStepInterAdsId, 1);
}

// The callback of a failed ad must be dropped and not called later by the next ad. Only the second
// request reports, with status 0, which is SUCCESS.
TEST(ZUMAdsManagerTest, AFailedDisplayAndANewRequestCallOnlyTheNewCallbackOnce) {
  ZumWorld w({.scripted = true});
  w.start();
  std::vector<std::string> calls;
  ASSERT_TRUE(ZUMManager::IsRewardAdsReady("Default"));
  w.zum->ShowDefaultRewardAds(
      [&](Status s) { calls.push_back("first " + std::to_string(int(s))); });
  // The presenter has already reported the ad as displayed, so the first attempt logs its success
  // event and then its fail event.
  w.scripted->fail();
  w.run(0.1f);  // the failure is reported; a new load comes in
  ASSERT_TRUE(ZUMManager::IsRewardAdsReady("Default"));
  w.zum->ShowDefaultRewardAds(
      [&](Status s) { calls.push_back("second " + std::to_string(int(s))); });
  w.run(0.1f);
  w.scripted->reward();
  w.scripted->close();
  w.run(0.1f);
  EXPECT_EQ(calls, std::vector<std::string>{"second 0"});
  const auto e = w.events();
  std::vector<std::string> names;
  for (auto& x : e) names.push_back(x["name"]);
  EXPECT_EQ(names,
            (std::vector<std::string>{"Monetize_video_reward", "Monetize_video_reward_success",
                                      "Monetize_video_reward_fail", "Monetize_video_reward",
                                      "Monetize_video_reward_success"}));
  // The third event is the failure; its parameter carries the message that ScriptedPresenter::fail
  // passes on.
  EXPECT_EQ(e[2]["params"], nlohmann::json({{"AD_DISPLAY_FAILED", "the test fails it"}}));
}

// The reward calls back and uses up the pending callback, so the later hide has nobody to call and
// only starts one more load.
TEST(ZUMAdsManagerTest, RewardThenHideCallsBackOnceAndAHideWithNothingPendingOnlyReloads) {
  ZumWorld w({.scripted = true});
  w.start();
  int calls = 0;
  w.adsManager->ShowRewardAds("Default", [&](Status s) { calls += s == Status::SUCCESS; });
  w.scripted->reward();
  w.run(0.05f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(w.adsManager->skipInterstitial);
  const int loads = w.ads->counts(AdFormat::Rewarded).loads;
  w.scripted->close();
  w.run(0.05f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.ads->counts(AdFormat::Rewarded).loads, loads + 1);
  // A player who closes the ad early is rewarded too.
  w.run(0.1f);
  w.adsManager->ShowRewardAds("Default", [&](Status) { ++calls; });
  // Closed without a reward() first: the pending callback still runs, taking the count from 1 to
  // 2.
  w.scripted->close();
  w.run(0.05f);
  EXPECT_EQ(calls, 2);
}

TEST(ZUMAdsManagerTest, NoInterstitialAfterARewardedAdUntilTheNextTapToPlay) {
  ZumWorld w;
  w.start();
  int rewarded = 0;
  w.zum->ShowDefaultRewardAds([&](Status s) { rewarded += s == Status::SUCCESS; });
  w.run(0.1f);
  ASSERT_EQ(rewarded, 1);
  w.adsManager->IncreateCountAds();
  // Level 1 with a count of one would normally pass, as the last check shows with the same
  // counter; only the skip flag left by the rewarded ad blocks it.
  EXPECT_FALSE(w.adsManager->CheckDisplayInterstitial(1));  // the decline button right after
  w.adsManager->SetSkipInterstitialAds(false);              // tap to play
  EXPECT_TRUE(w.adsManager->CheckDisplayInterstitial(1));
}

// With a fill rate of 0 no load succeeds, so the request finds nothing ready. The player gets a
// dialog and the caller hears nothing, so callers must not wait for the callback.
TEST(ZUMAdsManagerTest, NoRewardedAdReadyRaisesTheDialogAndNeverCallsBack) {
  ZumWorld w({.fillRate = 0.0});
  w.start();
  std::vector<DialogEvent> dialogs;
  auto channel = w.engine.assets().get<DialogEventGameEvent>("Dialog");
  channel->AddListener(&dialogs, [&](const DialogEvent& d) { dialogs.push_back(d); });
  int calls = 0;
  w.zum->ShowDefaultRewardAds([&](Status) { ++calls; });
  w.run(0.1f);
  // Removed before the assertions, because a failing ASSERT leaves the test at once and the
  // listener would still refer to the local vector.
  channel->RemoveListener(&dialogs);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "No Ads Available");
  EXPECT_EQ(dialogs[0].content, "Please try again!");
  EXPECT_FALSE(dialogs[0].CloseButton);
  EXPECT_FLOAT_EQ(dialogs[0].time, 1.0f);
  EXPECT_EQ(calls, 0);
}

// The delay doubles from 2 s with each failure and stays at 64 s from the sixth on. Both the
// recorded delays and the measured times between loads are compared.
TEST(ZUMAdsManagerTest, FailedLoadsAreRetriedAfterTwoFourEightSixteenThirtyTwoThenSixtyFour) {
  ZumWorld w({.fillRate = 0.0});
  w.start();
  // Rewarded: one unit, so the times of its loads show the back-off itself.
  std::vector<float> loadTimes;
  int loads = w.ads->counts(AdFormat::Rewarded).loads;
  // This entry marks the start of the measurement, not a load.
  loadTimes.push_back(0.f);
  const float t0 = w.engine.time().unscaledTime();
  // Nine entries need about 254 s of engine time (2 + 4 + 8 + 16 + 32 + 3 x 64); the 400 s bound
  // ends the loop if the retries stop.
  while (loadTimes.size() < 9 && w.engine.time().unscaledTime() - t0 < 400.f) {
    w.step(0.25f);
    if (w.ads->counts(AdFormat::Rewarded).loads > loads) {
      loads = w.ads->counts(AdFormat::Rewarded).loads;
      loadTimes.push_back(w.engine.time().unscaledTime() - t0);
    }
  }
  std::vector<float> gaps;
  // Starts at 2 because the first interval runs from the start mark and not from a load. Eight
  // loads therefore give seven gaps, beginning with 4 s.
  for (size_t i = 2; i < loadTimes.size(); ++i) gaps.push_back(loadTimes[i] - loadTimes[i - 1]);
  ASSERT_EQ(gaps.size(), 7u);
  const float expected[] = {4, 8, 16, 32, 64, 64, 64};
  // The tolerance covers the 0.25 s steps, which can place a load up to a step late at either end
  // of a gap.
  for (size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], expected[i], 0.6f) << i;
  EXPECT_EQ(std::vector<float>(w.adsManager->RewardedRetryDelays().begin(),
                               w.adsManager->RewardedRetryDelays().begin() + 7),
            (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
  // Interstitials: the counter is one for both units and the reload targets the current one.
  const auto& inter = w.adsManager->InterstitialRetryDelays();
  // Guards the begin() + 7 below, which would run past the end of a shorter list.
  ASSERT_GE(inter.size(), 7u);
  EXPECT_EQ(std::vector<float>(inter.begin(), inter.begin() + 7),
            (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
  EXPECT_GT(w.adsManager->retryAttemptReward, 6);  // no limit on the retries
}

// The rows fit this rule: enabled, level not below start, and level - start divisible by the step.
// With step 3 and start 1, level 7 passes (6 is divisible by 3) and level 8 does not (7 is not). A
// step of 0 or -5 counts as 1, so every level from the start on passes.
TEST(ZUMAdsManagerTest, TheBannerCheck) {
  const struct {
    bool enabled;
    int step, start, level;
    bool expected;
  } table[] = {
      {true, 2, 2, 1, false}, {true, 2, 2, 2, true},   {true, 2, 2, 3, false},
      {true, 2, 2, 4, true},  {false, 2, 2, 2, false}, {true, 0, 2, 3, true},
      {true, -5, 1, 7, true}, {true, 3, 1, 7, true},   {true, 3, 1, 8, false},
  };
  ZumWorld w;
  w.start();
  for (const auto& r : table) {
    w.firebase->isEnableBannerAds = r.enabled;
    w.firebase->stepDisplayBannerAds = r.step;
    w.firebase->levelDisplayBannerAds = r.start;
    EXPECT_EQ(w.adsManager->CheckLoadBanner(r.level), r.expected)
        << r.enabled << " " << r.step << " " << r.start << " " << r.level;
  }
}

// With start 1 and step 2, levels 0 and -3 are checked as level 1 and pass, while level 2 is one
// past the start and fails.
TEST(ZUMAdsManagerTest, ShowBannerChecksLevelOneForZeroAndBelowAndTheBannerStays) {
  for (int level : {0, -3, 2}) {
    ZumWorld w;
    w.start();
    w.firebase->isEnableBannerAds = true;
    w.firebase->stepDisplayBannerAds = 2;
    w.firebase->levelDisplayBannerAds = 1;
    w.zum->ShowBanner(level);
    w.run(0.2f);
    EXPECT_EQ(w.adsManager->isLoadedBannerAd, level != 2) << level;
    EXPECT_EQ(w.headless->bannerShown(), level != 2) << level;
    w.zum->ShowBanner(1);  // shown already: nothing is made again
    w.run(0.2f);
    // At most one rather than exactly one, because in the round for level 2 the first call made no
    // banner.
    EXPECT_LE(w.ads->counts(AdFormat::Banner).loads, 1);
  }
}

// The clock stands at 20:37:45, so 20:32:45 is exactly 300 s ago. The gap must be longer than
// that: 300 s refuses, 301 s shows. A missing or malformed time does not block the ad.
TEST(ZUMAdsManagerTest, TheTimeGatedRewardedAd) {
  const struct {
    const char* name;
    std::string stored;
    bool shows;
  } table[] = {
      {"never shown", "", true},
      {"another format", "2026-12-24 20:00:00", true},
      {"an impossible date", "31/02/2026 10:00:00", true},
      {"shown 299 s ago", "24/12/2026 20:32:46", false},
      {"shown exactly 300 s ago", "24/12/2026 20:32:45", false},
      {"shown 301 s ago", "24/12/2026 20:32:44", true},
  };
  for (const auto& r : table) {
    ZumWorld w;
    w.start();
    // Fetched anew for each row because each world opens its own save.
    auto& prefs = Runner::Core::SaveGame::Preferences();
    if (!r.stored.empty()) prefs.setText(ZUMAdsManager::kLastTimeShowRewardsKey, r.stored);
    int calls = 0;
    w.zum->ShowVideoRewards([&](Status) { ++calls; }, true);
    w.run(0.1f);
    EXPECT_EQ(calls, r.shows ? 1 : 0) << r.name;
    // A shown ad replaces the stored text with the current time; a refused one leaves it
    // untouched, so asking again does not extend the wait.
    EXPECT_EQ(prefs.getText(ZUMAdsManager::kLastTimeShowRewardsKey, ""),
              r.shows ? "24/12/2026 20:37:45" : r.stored)
        << r.name;
    if (r.shows) {
      EXPECT_FALSE(prefs.hasUnflushedChanges()) << r.name;  // saved at once
    }
  }
}

TEST(ZUMAdsManagerTest, AppOpenAdsShowWhenTheGameComesBack) {
  ZumWorld w;
  w.start();
  EXPECT_EQ(w.ads->counts(AdFormat::AppOpen).shows, 0);  // not loaded yet at start-up
  w.engine.sendApplicationPause(true);
  w.engine.sendApplicationPause(false);
  w.run(0.1f);
  EXPECT_EQ(w.ads->counts(AdFormat::AppOpen).shows, 1);
  w.engine.sendApplicationPause(true);
  w.engine.sendApplicationPause(false);
  // Gives the reload time to finish; a third return would need a loaded ad again.
  w.run(0.1f);
  EXPECT_EQ(w.ads->counts(AdFormat::AppOpen).shows, 2);  // loaded again once hidden
}

TEST(ZUMAdsManagerTest, TheKeyAndUnitsComeFromTheSettingsUnlessTheSceneSetsThem) {
  ZumWorld w({.managers = false});
  auto& obj = w.engine.scenes().activeScene()->createObject("Ads");
  // Inactive while the banner unit is set, because activation fills in the units from the settings
  // and has to find this one already there.
  obj.setActive(false);
  auto& a = obj.addComponent<ZUMAdsManager>();
  a.Banner_ID_AppLovin = "ffffffffffffffff";
  obj.setActive(true);
  // Checked without a step: the values are in place as soon as setActive returns.
  EXPECT_EQ(a.KeyMaxApplovin, w.settings->ads.sdkKey);
  EXPECT_EQ(a.RewardAds_ID_Applovin, "5e1f0c9a7b3d2e48");
  EXPECT_EQ(a.Interstitial_ID_AppLovin, "a09c4e7f1d6b3852");
  EXPECT_EQ(a.currentInterAdsId, "a09c4e7f1d6b3852");
  EXPECT_EQ(a.Banner_ID_AppLovin, "ffffffffffffffff");
  EXPECT_EQ(ZUMAdsManager::Instance(), &a);
}

TEST(ZUMAdsManagerTest, ADelayedInterstitialWaitsItsDelay) {
  ZumWorld w;
  w.start();
  const int shown = w.ads->counts(AdFormat::Interstitial).shows;
  w.adsManager->ShowInterstitialWithDelay({}, 1.0f);
  // Stops at 0.9 s, just short of the 1 s delay; the next run takes it to 1.1 s.
  w.run(0.9f);
  EXPECT_EQ(w.ads->counts(AdFormat::Interstitial).shows, shown);
  w.run(0.2f);
  EXPECT_EQ(w.ads->counts(AdFormat::Interstitial).shows, shown + 1);
  w.adsManager->ShowInterstitialWithDelay({}, 0.f);  // waits 0.01 s
  w.run(0.3f);
  EXPECT_EQ(w.ads->counts(AdFormat::Interstitial).shows, shown + 2);
}

// Two games in one process: each finds its own managers, whichever was made last, and keeps
// them when the other goes.
TEST(ZUMAdsManagerTest, EachGameFindsItsOwnManagers) {
  // On the heap so that it can be destroyed while the second still lives. The names differ because
  // scratchDir empties the directory of a name used before in the same process.
  auto first = std::make_unique<ZumWorld>(Options{}, "zum-first");
  ZumWorld second({}, "zum-second");
  {
    // Instance() answers for the engine whose scope is current, so each lookup is made inside a
    // scope.
    engine::Engine::Scope scope(first->engine);
    EXPECT_EQ(ZUMManager::Instance(), first->zum);
    EXPECT_EQ(ZUMAdsManager::Instance(), first->adsManager);
    EXPECT_EQ(ZUMFirebaseManager::Instance(), first->firebase);
  }
  {
    engine::Engine::Scope scope(second.engine);
    EXPECT_EQ(ZUMManager::Instance(), second.zum);
    EXPECT_EQ(ZUMAdsManager::Instance(), second.adsManager);
    EXPECT_EQ(ZUMFirebaseManager::Instance(), second.firebase);
  }
  first.reset();
  engine::Engine::Scope scope(second.engine);
  // Goes through a whole start-up after the first game is gone, to show that its teardown took
  // nothing from this one.
  second.start();
  EXPECT_EQ(ZUMAdsManager::Instance(), second.adsManager);
}
