#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "services/analytics/Analytics.h"

namespace Runner::Services {
class FetchTask;
class RemoteConfigService;
class AnalyticsService;
}  // namespace Runner::Services

// The remote configuration and analytics manager (persistent; the most recently created one is
// the instance). It checks that the services can run, fetches the remote values twice per run,
// holds them as plain fields with built-in values, and logs the game's analytics events; events
// logged before the services reported themselves usable are dropped.
class ZUMFirebaseManager : public engine::Component {
 public:
  static ZUMFirebaseManager* Instance();

  // The remote keys.
  static constexpr const char* ZUM_RIVO_INT_LEVEL_ENABLE_DAILY_LOGIN = "level_display_daily_login";
  static constexpr const char* ZUM_RIVO_INT_STEP_DISPLAY_AD = "step_interstitial_ad";
  static constexpr const char* ZUM_RIVO_INT_LEVEL_ENABLE_INTERSTITIAL =
      "level_start_interstital_ad";
  static constexpr const char* ZUM_RIVO_INT_LEVEL_ENABLE_VOTE_APP = "level_vote_app";
  static constexpr const char* ZUM_RIVO_BOOL_IS_VOTE_APP = "vote_app";
  static constexpr const char* ZUM_RIVO_BOOL_IS_ENABLE_SKIP_BUTTON = "enable_skip_button";
  static constexpr const char* ZUM_RIVO_BOOL_IS_ENABLE_BANNER_AD = "enable_banner_ad";
  static constexpr const char* ZUM_RIVO_INT_STEP_DISPLAY_BANNER_AD = "step_banner_ad";
  static constexpr const char* ZUM_RIVO_INT_LEVEL_ENABLE_BANNER_AD = "level_start_banner_ad";
  static constexpr const char* ZUM_RIVO_BOOL_IS_ENABLE_VOTE_APP_NEW = "vote_app_in_app";
  static constexpr const char* ZUM_RIVO_BOOL_IS_ENABLE_INTERSTITIAL_WHEN_LOSE =
      "disable_interstital_ad_when_lose";
  static constexpr const char* ZUM_RIVO_BOOL_ENABLE_INTERSTITIAL_BEFORE_ENDGAME =
      "enable_interstital_ad_before_endgame";
  static constexpr const char* ZUM_RIVO_INT_ENABLE_OFFLINE_NOTIFICATION = "enable_offline_notify";
  static constexpr const char* ZUM_RIVO_FLOAT_TIME_DELAY_SHOW_INTER_AD =
      "time_delay_show_interstital_ad";
  static constexpr const char* LEVEL_START_INTERSTITAL_AD_2 = "level_start_interstital_ad_2";
  static constexpr const char* STEP_INTERSTITAL_AD_2 = "step_interstital_ad_2";

  ZUMFirebaseManager();
  ~ZUMFirebaseManager() override;

  int indexFecth = 0;
  int timeFetching = 5;
  int timeDelayRewardAds = 300;

  // Remote values, at their built-in values until a fetch succeeds.
  int levelEnableDailyLogin = 1;
  int stepDisplayAds = 1;
  int levelEnableInterstitial = 1;
  int levelEnableVoteApp = 3;
  bool isVoteApp = false;
  bool isEnabledSkipButton = true;
  bool isEnableBannerAds = false;
  int stepDisplayBannerAds = 2;
  int levelDisplayBannerAds = 2;
  bool isVoteAppInApp = false;
  bool isDisableInterstitalWhenLose = false;
  bool isEnableInterstitalBeforeEndGame = true;
  int offlineNotification = 0;
  float timeDelayShowInterstitalAd = 1.0f;
  int levelEnableInterstitial2 = 3;
  int stepInterstitialAds2 = 2;

  // The services reported themselves usable (written once, by the dependency check's worker).
  bool inited() const;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onDestroy() override;

  // Start-up: the dependency check on a worker thread; ends on the next frame without waiting
  // for it. When the services are usable the first fetch starts and collection is switched on.
  engine::Coroutine FirebaseInit();
  // One fetch; its result is handled on the main thread. Callable from any thread.
  std::shared_ptr<Runner::Services::FetchTask> FetchDataAsync();
  void FetchComplete(const std::shared_ptr<Runner::Services::FetchTask>& task);

  int GetIntValue(std::string_view key);
  float GetFloatValue(std::string_view key);
  bool GetBoolValue(std::string_view key);
  std::string GetStringValue(std::string_view key);

  // Parameters are a flat list of pairs: name, value, name, value, ...
  void LogEvent(const std::string& name, const std::vector<std::string>& parameters = {});
  engine::Coroutine ELogEvent(std::string name, std::vector<std::string> parameters);

  int GetLevelEnableDailyLogin() const { return levelEnableDailyLogin; }
  int GetStepDisplayAds() const { return stepDisplayAds; }
  int GetLevelEnableInterstitial() const { return levelEnableInterstitial; }
  int GetLevelEnableVoteApp() const { return levelEnableVoteApp; }
  bool IsVoteApp() const { return isVoteApp; }
  bool IsEnabledSkipButton() const { return isEnabledSkipButton; }
  bool IsEnableBannerAds() const { return isEnableBannerAds; }
  // A stored step of 0 or less is first raised to 1.
  int GetStepBannerAds();
  int GetLevelDisplayBannerAds() const { return levelDisplayBannerAds; }
  bool IsVoteAppInApp() const { return isVoteAppInApp; }
  bool IsDisableInterstitalWhenLose() const { return isDisableInterstitalWhenLose; }
  bool IsEnableInterstitalBeforeEndGame() const { return isEnableInterstitalBeforeEndGame; }
  int GetOfflineNotificationData() const { return offlineNotification; }
  float GetTimeDelayShowInterstitalAd() const { return timeDelayShowInterstitalAd; }
  int GetLevelEnableInterstitial2() const { return levelEnableInterstitial2; }
  int GetStepInterstitialAds2() const { return stepInterstitialAds2; }
  int GetTimeDelayRewardAds() const { return timeDelayRewardAds; }

  // Text to whole number and decimal as the values are read (exposed for tests): none when the
  // text does not parse, with the reason in `why`.
  static std::optional<int> ParseWholeNumber(std::string_view text, std::string& why);
  static std::optional<float> ParseDecimal(std::string_view text, std::string& why);

 private:
  // What the dependency check's worker and the fetch continuations share with the manager.
  struct Shared;
  static std::shared_ptr<Runner::Services::FetchTask> startFetch(const std::shared_ptr<Shared>& s);
  void readValues();
  void bindServices();
  std::shared_ptr<Shared> state_;
  std::shared_ptr<IAnalytics> route_;
};
