#pragma once
#include <string>

#include "ui/boxes/BoxAds.h"

// The reward screens' ad door in the game: rewarded ads through ZUMManager (which shows the
// "No Ads Available" dialog itself when none is ready), interstitial pacing through
// ZUMAdsManager, and the remote flags of ZUMFirebaseManager. The managers live in "Home" and are
// looked up at each call, so a run without them (a level started alone) asks for nothing and
// keeps the built-in values.
class ZumBoxAds : public Runner::Core::UI::IBoxAds {
 public:
  bool IsRewardAdsReady(const std::string& placement) override;
  void ShowDefaultRewardAds(Runner::Core::UI::ShowAdsCallback callback) override;
  void IncreateCountAds() override;
  bool CheckDisplayInterstitial(int level) override;
  void ShowInterstitialAd() override;
  bool IsDisableInterstitalWhenLose() override;
  bool IsEnableInterstitalBeforeEndGame() override;
  float GetTimeDelayShowInterstitalAd() override;
};
