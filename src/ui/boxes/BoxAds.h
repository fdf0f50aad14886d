#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace Runner::Core::UI {

// The result handed to a screen's rewarded-ad callback.
enum class ShowAdsStatus { SUCCESS = 0, SKIPPED = 1, TIME_OUT = 2 };
using ShowAdsCallback = std::function<void(ShowAdsStatus)>;

// What the reward screens ask of the ad layer and of its remote settings, by the ad layer's own
// operation names: the rewarded ad of placement "Default" (the callback is called later, on the
// main thread, or never when no ad could be shown), the count of level ends and the pacing
// decision for interstitials, and the three remote values the end-of-level box reads.
class IBoxAds {
 public:
  virtual ~IBoxAds() = default;
  virtual bool IsRewardAdsReady(const std::string& placement) = 0;
  // When no rewarded ad is ready this raises the "No Ads Available" dialog and never calls back.
  virtual void ShowDefaultRewardAds(ShowAdsCallback callback) = 0;
  virtual void IncreateCountAds() = 0;
  virtual bool CheckDisplayInterstitial(int level) = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual bool IsDisableInterstitalWhenLose() = 0;
  virtual bool IsEnableInterstitalBeforeEndGame() = 0;
  virtual float GetTimeDelayShowInterstitalAd() = 0;
};

// The reward screens' door to the ad layer (one per engine, an engine service). The app
// installs the ad layer's managers behind it; without one no rewarded ad is ever ready (a
// request raises the "No Ads Available" dialog on the content's "Dialog" channel), no
// interstitial is due and the remote values keep their built-in values (interstitials before
// the end-of-level box, no exception for lost levels, a one-second banner delay).
class BoxAds {
 public:
  static BoxAds& of(engine::Engine& engine);
  // Of the current engine; none when there is no engine.
  static BoxAds* current();

  static constexpr const char* kDialogChannel = "Dialog";

  void install(std::shared_ptr<IBoxAds> ads) { ads_ = std::move(ads); }
  IBoxAds* installed() const { return ads_.get(); }

  bool IsRewardAdsReady(const std::string& placement = "Default");
  void ShowDefaultRewardAds(ShowAdsCallback callback);
  void IncreateCountAds();
  bool CheckDisplayInterstitial(int level);
  void ShowInterstitialAd();
  bool IsDisableInterstitalWhenLose();
  bool IsEnableInterstitalBeforeEndGame();
  float GetTimeDelayShowInterstitalAd();

 private:
  std::shared_ptr<IBoxAds> ads_;
};

}  // namespace Runner::Core::UI
