#pragma once
#include <memory>
#include <string>
#include <vector>

#include "messaging/Channels.h"
#include "ui/boxes/BoxAds.h"

// An ad layer whose answers the test decides: a rewarded ad is ready or not, and a shown one
// ends at once with `result` (or waits until finish() when `completeAtOnce` is off); the
// interstitial decision is `interstitialDue`. It counts what the screens asked, and raises the
// "No Ads Available" dialog as the real front door does when nothing is ready.
struct ScriptedAds : Runner::Core::UI::IBoxAds {
  using Status = Runner::Core::UI::ShowAdsStatus;
  bool rewardedReady = true;
  bool completeAtOnce = true;
  Status result = Status::SUCCESS;
  bool interstitialDue = false;
  bool disableWhenLose = false;
  bool beforeEndGame = true;
  float delay = 1.f;
  std::shared_ptr<DialogEventGameEvent> dialog;

  int rewardedShown = 0;
  int noAdsDialogs = 0;
  int levelEnds = 0;
  int interstitialsShown = 0;
  std::vector<int> interstitialChecks;  // the levels asked about
  Runner::Core::UI::ShowAdsCallback pending;

  bool IsRewardAdsReady(const std::string&) override { return rewardedReady; }
  void ShowDefaultRewardAds(Runner::Core::UI::ShowAdsCallback cb) override {
    if (!rewardedReady) {
      ++noAdsDialogs;
      if (dialog) dialog->Raise(DialogEvent{"Please try again!", "No Ads Available", false, 1.f});
      return;
    }
    ++rewardedShown;
    if (completeAtOnce) {
      if (cb) cb(result);
      return;
    }
    pending = std::move(cb);
  }
  // Ends the ad on screen (completeAtOnce off).
  void finish(Status s) {
    auto cb = std::move(pending);
    pending = nullptr;
    if (cb) cb(s);
  }
  void IncreateCountAds() override { ++levelEnds; }
  bool CheckDisplayInterstitial(int level) override {
    interstitialChecks.push_back(level);
    return interstitialDue;
  }
  void ShowInterstitialAd() override { ++interstitialsShown; }
  bool IsDisableInterstitalWhenLose() override { return disableWhenLose; }
  bool IsEnableInterstitalBeforeEndGame() override { return beforeEndGame; }
  float GetTimeDelayShowInterstitalAd() override { return delay; }
};
