#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "services/ads/AdTypes.h"

namespace Runner::Services {
class AdMediation;
}

// Every advertisement of the game (persistent; the most recently created one is the instance):
// the banner, two interstitial sets, the rewarded ad and the app-open ad. It decides when an
// interstitial may show (the pacing rule), retries failed loads after 2, 4, 8, 16, 32, then 64 s,
// and hands a rewarded ad's result to the menu that asked for it.
class ZUMAdsManager : public engine::Component {
 public:
  enum class ShowAdsStatus { SUCCESS = 0, SKIPPED = 1, TIME_OUT = 2 };
  using ResultCallback = std::function<void(ShowAdsStatus)>;

  static ZUMAdsManager* Instance();

  std::map<std::string, ResultCallback> queueCallBackResultRewardAds;
  std::map<std::string, ResultCallback> queueCallBackResultInterstitial;
  bool isInit = false;
  int countInterstitial = 0;
  bool skipInterstitial = false;
  bool rewardedVideoAvailability = false;
  bool isLoadedBannerAd = false;
  bool isEnableBannerAds = false;
  int stepBannerAds = 0;
  int levelEnableBannerAds = 0;
  std::string defaultAdPlacement = "Default";
  // The SDK key and the unit ids: the scene object's values, else the services' settings.
  std::string KeyMaxApplovin;
  std::string RewardAds_ID_Applovin;
  std::string Interstitial_ID_AppLovin;
  std::string Interstitial_ID_AppLovin_2;
  std::string Banner_ID_AppLovin;
  std::string OpenAds_ID_AppLovin;
  int retryAttemptInter = 0;
  int retryAttemptReward = 0;
  std::string currentInterAdsId;
  int currentStepInterAdsId = 1;
  int currentEnableLevelInterAdsId = 1;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

  engine::Coroutine AdversitiseInit();
  // The pacing decision for a level (the displayed level minus one); may switch to the second
  // interstitial set for the rest of the run.
  bool CheckDisplayInterstitial(int level);
  void ShowInterstitialAd(ResultCallback callback = {});
  void IncreateCountAds();
  void SetSkipInterstitialAds(bool skip);
  bool IsRewardAdsReady(const std::string& placement);
  void ShowRewardAds(const std::string& placement, ResultCallback callback);
  void ShowVideoRewards(ResultCallback callback, bool checkTime);
  bool CheckLoadBanner(int level);
  void LoadBanner();
  void ShowInterstitialWithDelay(ResultCallback callback, float delaySeconds);

  void LoadInterstitial();
  void LoadRewardedAds();

  // The delays of the reloads scheduled so far (for tests and the log).
  const std::vector<float>& InterstitialRetryDelays() const { return interRetryDelays_; }
  const std::vector<float>& RewardedRetryDelays() const { return rewardRetryDelays_; }

  static constexpr const char* kLastTimeShowRewardsKey = "last_time_show_rewards";

 private:
  Runner::Services::AdMediation* mediation() const;
  void OnSdkInitialized();
  void OnInterstitialEvent(const Runner::Services::AdEvent& e);
  void OnRewardedEvent(const Runner::Services::AdEvent& e);
  void OnBannerEvent(const Runner::Services::AdEvent& e);
  void OnAppOpenEvent(const Runner::Services::AdEvent& e);
  void ShowAppOpenIfReady();
  void RewardedCompleted();
  void LogEvent(const std::string& name, const std::vector<std::string>& parameters = {});
  engine::Coroutine RetryLoad(bool interstitial, float delaySeconds);
  engine::Coroutine DelayedInterstitial(ResultCallback callback, float delaySeconds);

  Runner::Services::AdSubscription sdkInit_, interstitial_, rewarded_, banner_, appOpen_;
  std::vector<float> interRetryDelays_, rewardRetryDelays_;
};
