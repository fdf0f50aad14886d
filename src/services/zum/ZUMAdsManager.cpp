/*
 * Drives the game's ads through the mediation service. AdversitiseInit passes the SDK key and
 * starts the SDK; its callback, OnSdkInitialized, subscribes to the app-open, interstitial and
 * rewarded events and asks for the first loads, while the banner subscribes in LoadBanner. After
 * that the event handlers keep ads in stock: a closed ad is replaced at once, and a failed
 * interstitial or rewarded load goes through RetryLoad. Whether an interstitial may show depends
 * on state shared by these paths: the level and step of the current set, countInterstitial and
 * skipInterstitial.
 */
#include "services/zum/ZUMAdsManager.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <ctime>
#include <optional>

#include "core/SaveGame.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/storage/PreferencesStore.h"
#include "services/ads/AdMediation.h"
#include "services/common/RetryBackoff.h"
#include "services/common/ServiceSettings.h"
#include "services/common/ServiceSlot.h"
#include "services/common/WallClock.h"
#include "services/zum/ZUMFirebaseManager.h"

using Runner::Services::AdEvent;
using Runner::Services::AdEventType;
using Runner::Services::AdFormat;

namespace {

// "dd/MM/yyyy HH:mm:ss", exactly, as a local date and time; none when the text is anything else.
std::optional<std::time_t> parseExactLocal(const std::string& s) {
  // Length and separators are checked first, so the digit reads below stay inside the text.
  if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  const auto num = [&](size_t at, size_t n, int& out) {
    out = 0;
    for (size_t i = at; i < at + n; ++i) {
      if (!std::isdigit((unsigned char)s[i])) return false;
      out = out * 10 + (s[i] - '0');
    }
    return true;
  };
  int d, mo, y, h, mi, se;
  if (!num(0, 2, d) || !num(3, 2, mo) || !num(6, 4, y) || !num(11, 2, h) || !num(14, 2, mi) ||
      !num(17, 2, se))
    return std::nullopt;
  // The month must be proven to lie in 1 to 12 before it indexes kDays below; the day's upper
  // limit waits for that table.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || se > 59) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // February gains a day in leap years: 29/02/2024 passes with a limit of 28 + 1, 29/02/2023 is
  // refused.
  if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = se;
  // A negative value leaves it to mktime to work out whether daylight saving applied at that local
  // time.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Writes the same layout that parseExactLocal reads, so a time stored by ShowVideoRewards can be
// read back; the two must change together.
std::string formatLocal(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &tm);
  return buf;
}

}  // namespace

ZUMAdsManager* ZUMAdsManager::Instance() {
  return Runner::Services::registeredInstance<ZUMAdsManager>();
}

void ZUMAdsManager::reflect(engine::FieldIO& io) {
  engine::field(io, "KeyMaxApplovin", KeyMaxApplovin);
  engine::field(io, "RewardAds_ID_Applovin", RewardAds_ID_Applovin);
  engine::field(io, "Interstitial_ID_AppLovin", Interstitial_ID_AppLovin);
  engine::field(io, "Interstitial_ID_AppLovin_2", Interstitial_ID_AppLovin_2);
  engine::field(io, "Banner_ID_AppLovin", Banner_ID_AppLovin);
  engine::field(io, "OpenAds_ID_AppLovin", OpenAds_ID_AppLovin);
  engine::field(io, "defaultAdPlacement", defaultAdPlacement);
}

void ZUMAdsManager::awake() {
  Runner::Services::registerInstance(*this);
  auto& e = engine::Engine::get();
  e.dontDestroyOnLoad(gameObject());
  if (auto settings = Runner::Services::findService<Runner::Services::ServiceSettings>(e)) {
    const auto& a = settings->ads;
    // Values set on the scene object win; the shared settings fill only the fields left empty.
    const auto fill = [](std::string& field, const std::string& value) {
      if (field.empty()) field = value;
    };
    fill(KeyMaxApplovin, a.sdkKey);
    fill(RewardAds_ID_Applovin, a.rewardedUnit);
    fill(Interstitial_ID_AppLovin, a.interstitialUnit);
    fill(Interstitial_ID_AppLovin_2, a.interstitialUnit2);
    fill(Banner_ID_AppLovin, a.bannerUnit);
    fill(OpenAds_ID_AppLovin, a.appOpenUnit);
  }
  // Has to follow the fill above, or an id that comes from the settings would be missed and the
  // current set would start with an empty unit id.
  currentInterAdsId = Interstitial_ID_AppLovin;
}

void ZUMAdsManager::onDestroy() {
  sdkInit_.reset();
  interstitial_.reset();
  rewarded_.reset();
  banner_.reset();
  appOpen_.reset();
  Runner::Services::unregisterInstance(*this);
}

// Looked up again on each call and null when there is no such service, so callers test the result
// and keep it only for the length of a function.
Runner::Services::AdMediation* ZUMAdsManager::mediation() const {
  return Runner::Services::findService<Runner::Services::AdMediation>().get();
}

void ZUMAdsManager::LogEvent(const std::string& name, const std::vector<std::string>& parameters) {
  if (auto* f = ZUMFirebaseManager::Instance()) f->LogEvent(name, parameters);
}

engine::Coroutine ZUMAdsManager::AdversitiseInit() {
  engine::WaitForEndOfFrame endOfFrame;
  co_await endOfFrame;
  auto* m = mediation();
  if (!m) {
    spdlog::debug("ZUM AdversitiseInit: no ad service");
    co_return;
  }
  auto self = ref<ZUMAdsManager>();
  // Registered before initializeSdk so that a quick answer is not missed. The callback holds a
  // ref, which yields null once this component is gone.
  sdkInit_ = m->onSdkInitialized([self] {
    if (auto* a = self.get()) a->OnSdkInitialized();
  });
  m->setSdkKey(KeyMaxApplovin);
  m->initializeSdk();
  // Set as soon as initialisation has been requested, before the SDK answers; LoadBanner tests
  // this flag.
  isInit = true;
  // The first set's pacing as it stands now; a later fetch does not change it.
  if (auto* f = ZUMFirebaseManager::Instance()) {
    currentStepInterAdsId = f->GetStepDisplayAds();
    currentEnableLevelInterAdsId = f->GetLevelEnableInterstitial();
  }
}

void ZUMAdsManager::OnSdkInitialized() {
  auto* m = mediation();
  if (!m) return;
  spdlog::debug("ZUM Ads: SDK initialised");
  auto self = ref<ZUMAdsManager>();
  // Turns a member function into an event callback that does nothing once the component has been
  // destroyed.
  const auto route = [self](void (ZUMAdsManager::*handler)(const AdEvent&)) {
    return [self, handler](const AdEvent& e) {
      if (auto* a = self.get()) (a->*handler)(e);
    };
  };
  appOpen_ = m->subscribe(AdFormat::AppOpen, route(&ZUMAdsManager::OnAppOpenEvent));
  ShowAppOpenIfReady();
  interstitial_ = m->subscribe(AdFormat::Interstitial, route(&ZUMAdsManager::OnInterstitialEvent));
  // Both sets are loaded up front because CheckDisplayInterstitial can switch to the second one at
  // the moment an ad is wanted.
  m->LoadInterstitial(Interstitial_ID_AppLovin);
  m->LoadInterstitial(Interstitial_ID_AppLovin_2);
  rewarded_ = m->subscribe(AdFormat::Rewarded, route(&ZUMAdsManager::OnRewardedEvent));
  LoadRewardedAds();
  isInit = true;
}

// Either shows a ready ad or asks for one to be ready next time. It runs at SDK start and on each
// return from pause, so an ad requested now is shown on a later return.
void ZUMAdsManager::ShowAppOpenIfReady() {
  auto* m = mediation();
  if (!m) return;
  if (m->IsAppOpenAdReady(OpenAds_ID_AppLovin))
    m->ShowAppOpenAd(OpenAds_ID_AppLovin);
  else
    m->LoadAppOpenAd(OpenAds_ID_AppLovin);
}

void ZUMAdsManager::OnAppOpenEvent(const AdEvent& e) {
  // Only a closed ad triggers a reload here. A failed load is not retried by timer; the next
  // return from pause asks again.
  if (e.type != AdEventType::Hidden) return;
  if (auto* m = mediation()) m->LoadAppOpenAd(OpenAds_ID_AppLovin);
}

void ZUMAdsManager::onApplicationPause(bool paused) {
  spdlog::debug("ZUM: OnApplicationPause = {}", paused);
  if (!paused) ShowAppOpenIfReady();
}

// Needs the level, the skip flag and the count to agree. With enable level 5 and step 2, level 4
// is refused, and level 5 passes once countInterstitial has reached 2.
bool ZUMAdsManager::CheckDisplayInterstitial(int level) {
  int levelEnable2 = 0, step2 = 0;
  if (auto* f = ZUMFirebaseManager::Instance()) {
    levelEnable2 = f->GetLevelEnableInterstitial2();
    step2 = f->GetStepInterstitialAds2();
  }
  int threshold = currentEnableLevelInterAdsId;
  // A second enable level below 1 turns the switch off. With level 20 and step 3 configured, level
  // 20 moves the step, threshold and unit id to the second set together. They stay there, so a
  // later call for level 10 is still measured against 20.
  if (levelEnable2 >= 1 && level >= levelEnable2) {
    currentStepInterAdsId = step2;
    currentEnableLevelInterAdsId = levelEnable2;
    currentInterAdsId = Interstitial_ID_AppLovin_2;
    threshold = levelEnable2;
  }
  return level >= threshold && !skipInterstitial && countInterstitial >= currentStepInterAdsId;
}

void ZUMAdsManager::ShowInterstitialAd(ResultCallback callback) {
  // Counts the request, whether or not an ad is ready; the Displayed event logs the success
  // separately.
  LogEvent("Monetize_interstital");
  auto* m = mediation();
  if (m && m->IsInterstitialReady(currentInterAdsId)) {
    if (callback) queueCallBackResultInterstitial[defaultAdPlacement] = std::move(callback);
    m->ShowInterstitial(currentInterAdsId);
    return;
  }
  spdlog::debug("ZUM ShowInterstitialAd: no interstitial ready; loading {}", currentInterAdsId);
  LoadInterstitial();
}

void ZUMAdsManager::LoadInterstitial() {
  if (auto* m = mediation()) m->LoadInterstitial(currentInterAdsId);
}

void ZUMAdsManager::LoadRewardedAds() {
  if (auto* m = mediation()) m->LoadRewardedAd(RewardAds_ID_Applovin);
}

void ZUMAdsManager::IncreateCountAds() { ++countInterstitial; }

void ZUMAdsManager::SetSkipInterstitialAds(bool skip) {
  spdlog::debug("SetSkipInterstitialAds:{}", skip);
  skipInterstitial = skip;
}

// The unit id is read after the wait, so if the interstitial set changes meanwhile, the reload
// asks for the new set's unit.
engine::Coroutine ZUMAdsManager::RetryLoad(bool interstitial, float delaySeconds) {
  engine::WaitForSecondsRealtime wait{delaySeconds};
  co_await wait;
  if (interstitial)
    LoadInterstitial();
  else
    LoadRewardedAds();
}

void ZUMAdsManager::OnInterstitialEvent(const AdEvent& e) {
  switch (e.type) {
    case AdEventType::Loaded:
      retryAttemptInter = 0;
      break;
    case AdEventType::LoadFailed: {
      // Raised before the delay is computed, so the first failure asks for the delay of attempt 1;
      // a successful load sets the counter back to 0.
      ++retryAttemptInter;
      const float delay = Runner::Services::RetryDelaySeconds(retryAttemptInter);
      interRetryDelays_.push_back(delay);
      spdlog::debug("ZUM Interstitial load failed ({} {}); next load in {} s", e.error.codeName(),
                    e.error.message, delay);
      startCoroutine(RetryLoad(true, delay));
      break;
    }
    case AdEventType::Displayed:
      LogEvent("Monetize_interstital_success");
      // The count restarts only when an ad has really appeared. After a failed display it is kept,
      // so the next check can pass without waiting for more levels.
      countInterstitial = 0;
      break;
    case AdEventType::DisplayFailed:
      LogEvent("Monetize_interstital_fail");
      LoadInterstitial();
      break;
    case AdEventType::Hidden:
      LoadInterstitial();
      break;
    default:
      break;
  }
}

// The placement is ignored, as there is a single rewarded unit. The answer is also kept in
// rewardedVideoAvailability.
bool ZUMAdsManager::IsRewardAdsReady(const std::string&) {
  auto* m = mediation();
  rewardedVideoAvailability = m && m->IsRewardedAdReady(RewardAds_ID_Applovin);
  return rewardedVideoAvailability;
}

void ZUMAdsManager::ShowRewardAds(const std::string&, ResultCallback callback) {
  LogEvent("Monetize_video_reward");
  // With no ad ready the callback is dropped without being called, so a caller that needs an
  // answer has to check readiness first.
  if (!IsRewardAdsReady(defaultAdPlacement)) return;
  // Stored before the show call, so an event raised during that call already finds it.
  queueCallBackResultRewardAds[defaultAdPlacement] = std::move(callback);
  if (auto* m = mediation()) m->ShowRewardedAd(RewardAds_ID_Applovin);
}

// Reached from both RewardReceived and Hidden. The entry is taken out of the map before the call,
// so the second event finds nothing and the callback runs once; it may also queue another rewarded
// ad under the same key. The skip flag raised here blocks interstitials until
// SetSkipInterstitialAds clears it.
void ZUMAdsManager::RewardedCompleted() {
  SetSkipInterstitialAds(true);
  auto it = queueCallBackResultRewardAds.find(defaultAdPlacement);
  if (it == queueCallBackResultRewardAds.end()) return;
  auto callback = std::move(it->second);
  queueCallBackResultRewardAds.erase(it);
  if (callback) callback(ShowAdsStatus::SUCCESS);
}

void ZUMAdsManager::OnRewardedEvent(const AdEvent& e) {
  switch (e.type) {
    case AdEventType::Loaded:
      if (e.unitId != RewardAds_ID_Applovin) break;
      if (auto* m = mediation()) rewardedVideoAvailability = m->IsRewardedAdReady(e.unitId);
      retryAttemptReward = 0;
      break;
    case AdEventType::LoadFailed: {
      if (e.unitId != RewardAds_ID_Applovin) break;
      ++retryAttemptReward;
      const float delay = Runner::Services::RetryDelaySeconds(retryAttemptReward);
      rewardRetryDelays_.push_back(delay);
      spdlog::debug("ZUM Rewarded load failed ({} {}); next load in {} s", e.error.codeName(),
                    e.error.message, delay);
      startCoroutine(RetryLoad(false, delay));
      rewardedVideoAvailability = false;
      break;
    }
    case AdEventType::Displayed:
      LogEvent("Monetize_video_reward_success");
      break;
    case AdEventType::DisplayFailed:
      // ZUMFirebaseManager reads the list as name and value pairs, so the error's code name
      // becomes the parameter name and its message the value.
      LogEvent("Monetize_video_reward_fail", {e.error.codeName(), e.error.message});
      LoadRewardedAds();
      break;
    case AdEventType::Clicked:
      LogEvent("video_rewards_click");
      break;
    case AdEventType::RevenuePaid:
      spdlog::debug("ZUM Rewarded revenue paid: {}", e.revenue);
      break;
    case AdEventType::RewardReceived:
      RewardedCompleted();
      break;
    case AdEventType::Hidden:
      RewardedCompleted();
      LoadRewardedAds();
      break;
    default:
      break;
  }
}

// With checkTime the ad is also held back until the configured delay since the last such showing
// has passed; without it the stored time is neither read nor updated.
void ZUMAdsManager::ShowVideoRewards(ResultCallback callback, bool checkTime) {
  if (!checkTime) {
    if (IsRewardAdsReady(defaultAdPlacement))
      ShowRewardAds(defaultAdPlacement, std::move(callback));
    return;
  }
  std::string stored;
  if (Runner::Core::SaveGame::IsOpen())
    stored = Runner::Core::SaveGame::Preferences().getText(kLastTimeShowRewardsKey, "");
  const auto last = parseExactLocal(stored);  // none: the earliest date there is
  // Without the configuration manager the wait is 300 seconds.
  const int delay = ZUMFirebaseManager::Instance()
                        ? ZUMFirebaseManager::Instance()->GetTimeDelayRewardAds()
                        : 300;
  const std::time_t now = std::chrono::system_clock::to_time_t(Runner::Services::WallClock::Now());
  spdlog::debug("Farm: dtLastTimeShowRewards {} - timeDelay {} - Now {}",
                last ? formatLocal(*last) : "01/01/0001 00:00:00", delay, formatLocal(now));
  // The comparison is strict: after a showing at 12:00:00 with a delay of 300, 12:05:00 is still
  // closed and 12:05:01 is open. A missing or unreadable time counts as open.
  const bool open = !last || *last + delay < now;
  // Tested before the time is stored, so a request that finds no ad does not start a new wait.
  if (!open || !IsRewardAdsReady(defaultAdPlacement)) return;
  if (Runner::Core::SaveGame::IsOpen()) {
    auto& prefs = Runner::Core::SaveGame::Preferences();
    prefs.setText(kLastTimeShowRewardsKey, formatLocal(now));
    prefs.flush();
  }
  ShowRewardAds(defaultAdPlacement, std::move(callback));
}

bool ZUMAdsManager::CheckLoadBanner(int level) {
  if (auto* f = ZUMFirebaseManager::Instance()) {
    isEnableBannerAds = f->IsEnableBannerAds();
    stepBannerAds = f->GetStepBannerAds();
    levelEnableBannerAds = f->GetLevelDisplayBannerAds();
  }
  // The step is a divisor below, so zero or less becomes 1, meaning every level from the enable
  // level on.
  if (stepBannerAds <= 0) stepBannerAds = 1;
  // Levels under the start must leave before the remainder is taken: with start 5 and step 3,
  // level 2 gives -3 % 3 == 0 and would pass. Levels 5, 8 and 11 are the ones accepted.
  if (level < levelEnableBannerAds || !isEnableBannerAds) return false;
  return (level - levelEnableBannerAds) % stepBannerAds == 0;
}

void ZUMAdsManager::LoadBanner() {
  spdlog::debug("ZUM LoadBanner isInit:{} isLoadedBannerAd:{}", isInit, isLoadedBannerAd);
  auto* m = mediation();
  if (!m || !isInit || isLoadedBannerAd) return;
  // Subscribes once, however often a banner is requested, and before createBanner so that its load
  // event is received.
  if (!banner_) {
    auto self = ref<ZUMAdsManager>();
    banner_ = m->subscribe(AdFormat::Banner, [self](const AdEvent& e) {
      if (auto* a = self.get()) a->OnBannerEvent(e);
    });
  }
  m->createBanner(Banner_ID_AppLovin, Runner::Services::BannerPosition::BottomCenter);
  m->setBannerBackgroundColor(Banner_ID_AppLovin, glm::vec4(1.f));
}

void ZUMAdsManager::OnBannerEvent(const AdEvent& e) {
  if (e.type == AdEventType::Loaded && e.unitId == Banner_ID_AppLovin) {
    // Makes further LoadBanner calls return early; a failed load clears it, so a later call can
    // create the banner again.
    isLoadedBannerAd = true;
    if (auto* m = mediation()) m->showBanner(Banner_ID_AppLovin);
  } else if (e.type == AdEventType::LoadFailed) {
    spdlog::debug("ZUM Banner load failed: {} {}", e.error.codeName(), e.error.message);
    isLoadedBannerAd = false;
  }
}

engine::Coroutine ZUMAdsManager::DelayedInterstitial(ResultCallback callback, float delaySeconds) {
  // A zero or negative delay becomes 0.01 s, so the ad still comes after a wait and not within the
  // caller's own call.
  engine::WaitForSeconds wait{delaySeconds <= 0.f ? 0.01f : delaySeconds};
  co_await wait;
  ShowInterstitialAd(std::move(callback));
}

void ZUMAdsManager::ShowInterstitialWithDelay(ResultCallback callback, float delaySeconds) {
  startCoroutine(DelayedInterstitial(std::move(callback), delaySeconds));
}
