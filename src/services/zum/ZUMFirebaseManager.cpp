/*
 * Fetches the remote configuration, copies it into the manager's fields and passes gameplay events
 * on to analytics. FirebaseInit starts a dependency check; on its worker a good result sets inited
 * and starts a fetch, whose continuation posts FetchComplete to the main thread's inbox, where
 * readValues fills the fields. What the worker needs sits in Shared, so it never touches the
 * component itself. bindServices has to run before any of this, and events logged before inited is
 * set are not sent.
 */
#include "services/zum/ZUMFirebaseManager.h"

#include <spdlog/spdlog.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "services/analytics/AnalyticsService.h"
#include "services/common/MainThreadQueue.h"
#include "services/common/ServiceSlot.h"
#include "services/remote_config/RemoteConfigService.h"

using Runner::Services::AnalyticsService;
using Runner::Services::DependencyStatus;
using Runner::Services::FetchTask;
using Runner::Services::RemoteConfigService;

// Owned through a shared pointer that the dependency check also captures, so the worker can still
// use it after the manager has been destroyed. The flag is atomic because the worker writes it
// while the main thread reads it.
struct ZUMFirebaseManager::Shared {
  std::atomic<bool> inited{false};
  // The engine owns the services; the manager and the check's worker only use them.
  std::weak_ptr<RemoteConfigService> remote;
  std::weak_ptr<AnalyticsService> analytics;
  // The worker's way back to the main thread: work posted here carries the fetch result to
  // FetchComplete.
  std::shared_ptr<Runner::Services::MainThreadQueue::Inbox> inbox;
  engine::Ref<ZUMFirebaseManager> self;
  // Seconds, copied from the component's field so that the worker need not read the component.
  int timeFetching = 5;
};

namespace {

// Gameplay's events reach the manager through the analytics access point.
class ManagerRoute : public IAnalytics {
 public:
  // Holds a ref and not a plain pointer, so an event logged after the manager's destruction is
  // dropped.
  explicit ManagerRoute(engine::Ref<ZUMFirebaseManager> m) : manager_(std::move(m)) {}
  void LogEvent(const std::string& name, const AnalyticsParams& params) override {
    auto* m = manager_.get();
    if (!m) return;
    // Flattens the pairs to name, value, name, value; ELogEvent joins them again two by two.
    std::vector<std::string> flat;
    for (const auto& [k, v] : params) {
      flat.push_back(k);
      flat.push_back(v);
    }
    m->LogEvent(name, flat);
  }

 private:
  engine::Ref<ZUMFirebaseManager> manager_;
};

// The result points into the caller's text and must not outlive it. The casts matter because
// isspace is undefined for negative char values.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace((unsigned char)s.front())) s.remove_prefix(1);
  while (!s.empty() && std::isspace((unsigned char)s.back())) s.remove_suffix(1);
  return s;
}

std::string timeText(std::chrono::system_clock::time_point t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &tm);
  return buf;
}

}  // namespace

ZUMFirebaseManager::ZUMFirebaseManager() : state_(std::make_shared<Shared>()) {}
ZUMFirebaseManager::~ZUMFirebaseManager() = default;

bool ZUMFirebaseManager::inited() const { return state_->inited.load(); }

ZUMFirebaseManager* ZUMFirebaseManager::Instance() {
  return Runner::Services::registeredInstance<ZUMFirebaseManager>();
}

void ZUMFirebaseManager::reflect(engine::FieldIO& io) {
  engine::field(io, "timeFetching", timeFetching);
  engine::field(io, "timeDelayRewardAds", timeDelayRewardAds);
  engine::field(io, "levelEnableDailyLogin", levelEnableDailyLogin);
  engine::field(io, "stepDisplayAds", stepDisplayAds);
  engine::field(io, "levelEnableInterstitial", levelEnableInterstitial);
  engine::field(io, "levelEnableVoteApp", levelEnableVoteApp);
  engine::field(io, "isVoteApp", isVoteApp);
  engine::field(io, "isEnabledSkipButton", isEnabledSkipButton);
  engine::field(io, "isEnableBannerAds", isEnableBannerAds);
  engine::field(io, "stepDisplayBannerAds", stepDisplayBannerAds);
  engine::field(io, "levelDisplayBannerAds", levelDisplayBannerAds);
  engine::field(io, "isVoteAppInApp", isVoteAppInApp);
  engine::field(io, "isDisableInterstitalWhenLose", isDisableInterstitalWhenLose);
  engine::field(io, "isEnableInterstitalBeforeEndGame", isEnableInterstitalBeforeEndGame);
  engine::field(io, "offlineNotification", offlineNotification);
  engine::field(io, "timeDelayShowInterstitalAd", timeDelayShowInterstitalAd);
  engine::field(io, "levelEnableInterstitial2", levelEnableInterstitial2);
  engine::field(io, "stepInterstitialAds2", stepInterstitialAds2);
}

void ZUMFirebaseManager::bindServices() {
  // The ref doubles as the mark that binding is done. Both awake and FirebaseInit call this, in
  // either order, and only the first call does the lookups.
  if (state_->self) return;
  auto& e = engine::Engine::get();
  state_->remote = Runner::Services::findService<RemoteConfigService>(e);
  state_->analytics = Runner::Services::findService<AnalyticsService>(e);
  state_->inbox = Runner::Services::MainThreadQueue::of(e).inbox();
  state_->self = ref<ZUMFirebaseManager>();
  state_->timeFetching = timeFetching;
}

void ZUMFirebaseManager::awake() {
  Runner::Services::registerInstance(*this);
  engine::Engine::get().dontDestroyOnLoad(gameObject());
  bindServices();
  // Gameplay logs through the access point; a service plugged in there already (a test's
  // recorder) keeps it.
  if (!Analytics::Get()) {
    route_ = std::make_shared<ManagerRoute>(ref<ZUMFirebaseManager>());
    Analytics::Set(route_);
  }
}

void ZUMFirebaseManager::onDestroy() {
  // Clears the access point only if it still holds this manager's route, so a service installed
  // later is left in place. The comparison needs route_, hence the reset comes after it.
  if (route_ && Analytics::Get() == route_.get()) Analytics::Set(nullptr);
  route_.reset();
  Runner::Services::unregisterInstance(*this);
}

engine::Coroutine ZUMFirebaseManager::FirebaseInit() {
  spdlog::debug("ZUM FirebaseInit");
  bindServices();  // the bootstrap may start this before this component's own awake
  auto shared = state_;
  auto remote = shared->remote.lock();
  if (!remote) {
    spdlog::debug("ZUM FirebaseInit: no remote configuration service; nothing is logged");
    co_return;
  }
  // Copied again because bindServices returns early when already bound, and the field may have
  // changed since then.
  shared->timeFetching = timeFetching;
  remote->checkDependenciesAsync([shared](DependencyStatus status) {
    // On the dependency check's worker: no game state is touched here.
    if (status != DependencyStatus::Available) {
      // Until this flag is true ELogEvent sends nothing, so a failed check leaves analytics
      // silent.
      shared->inited = false;
      spdlog::debug("ZUM Could not resolve all dependencies: {}",
                    Runner::Services::toString(status));
      return;
    }
    shared->inited = true;
    // Works from the worker because startFetch is static and uses only Shared, never the manager's
    // fields.
    startFetch(shared);
    if (auto analytics = shared->analytics.lock()) {
      analytics->setAnalyticsCollectionEnabled(true);
      analytics->setSessionTimeoutDuration(std::chrono::minutes(30));
    }
  });
  // The pending check is this step's result: the sequence ends on the next frame.
  engine::NextFrame next;
  co_await next;
}

std::shared_ptr<FetchTask> ZUMFirebaseManager::startFetch(const std::shared_ptr<Shared>& s) {
  spdlog::debug("ZUM Fetching data...");
  auto remote = s->remote.lock();
  if (!remote) return nullptr;
  auto task = remote->fetchAsync(std::chrono::seconds(s->timeFetching));
  // Weak, because a task whose own continuation held a shared pointer to it would keep itself
  // alive.
  std::weak_ptr<FetchTask> weakTask = task;
  auto inbox = s->inbox;
  auto self = s->self;
  task->continueWith([inbox, self, weakTask] {
    if (!inbox) return;
    // The continuation only posts. The ref is resolved inside the posted function, on the main
    // thread, and a manager destroyed in the meantime is simply skipped.
    inbox->post([self, weakTask] {
      auto t = weakTask.lock();
      if (auto* m = self.get()) m->FetchComplete(t);
    });
  });
  return task;
}

std::shared_ptr<FetchTask> ZUMFirebaseManager::FetchDataAsync() { return startFetch(state_); }

// The outcome is read from the service's info; the task argument is ignored, so it does not matter
// if the task has expired by now.
void ZUMFirebaseManager::FetchComplete(const std::shared_ptr<FetchTask>&) {
  auto remote = state_->remote.lock();
  const auto info = remote ? remote->info() : Runner::Services::ConfigInfo{};
  using Runner::Services::LastFetchStatus;
  switch (info.lastFetchStatus) {
    case LastFetchStatus::Pending:
      spdlog::debug("Latest Fetch call still pending.");
      break;
    case LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == Runner::Services::FetchFailureReason::Throttled)
        spdlog::debug("Fetch throttled until {}", timeText(info.throttledEndTime));
      else
        spdlog::debug("Fetch failed for unknown reason");
      break;
    case LastFetchStatus::Success:
      remote->fetchAndActivateAsync();  // not awaited
      readValues();
      spdlog::debug(
          "ZUM RemoteConfig levelEnableDailyLogin:{} stepDisplayAds:{} levelEnableInterstitial:{} "
          "isEnabledSkipButton:{}",
          levelEnableDailyLogin, stepDisplayAds, levelEnableInterstitial, isEnabledSkipButton);
      break;
  }
  const int before = indexFecth;
  ++indexFecth;
  // The first completion, whatever its status, starts one more fetch. That one finds before at 1
  // and stops, so the start-up sequence makes two fetches and does not loop.
  if (before == 0) FetchDataAsync();
}

// Overwrites the values set on the scene object, even with the 0 that GetIntValue and
// GetFloatValue return for text they can't parse. timeFetching and timeDelayRewardAds are not read
// here and keep their configured values.
void ZUMFirebaseManager::readValues() {
  levelEnableDailyLogin = GetIntValue(ZUM_RIVO_INT_LEVEL_ENABLE_DAILY_LOGIN);
  stepDisplayAds = GetIntValue(ZUM_RIVO_INT_STEP_DISPLAY_AD);
  levelEnableInterstitial = GetIntValue(ZUM_RIVO_INT_LEVEL_ENABLE_INTERSTITIAL);
  levelEnableVoteApp = GetIntValue(ZUM_RIVO_INT_LEVEL_ENABLE_VOTE_APP);
  isVoteApp = GetBoolValue(ZUM_RIVO_BOOL_IS_VOTE_APP);
  isEnabledSkipButton = GetBoolValue(ZUM_RIVO_BOOL_IS_ENABLE_SKIP_BUTTON);
  isEnableBannerAds = GetBoolValue(ZUM_RIVO_BOOL_IS_ENABLE_BANNER_AD);
  stepDisplayBannerAds = GetIntValue(ZUM_RIVO_INT_STEP_DISPLAY_BANNER_AD);
  levelDisplayBannerAds = GetIntValue(ZUM_RIVO_INT_LEVEL_ENABLE_BANNER_AD);
  isVoteAppInApp = GetBoolValue(ZUM_RIVO_BOOL_IS_ENABLE_VOTE_APP_NEW);
  isDisableInterstitalWhenLose = GetBoolValue(ZUM_RIVO_BOOL_IS_ENABLE_INTERSTITIAL_WHEN_LOSE);
  isEnableInterstitalBeforeEndGame = GetBoolValue(ZUM_RIVO_BOOL_ENABLE_INTERSTITIAL_BEFORE_ENDGAME);
  offlineNotification = GetIntValue(ZUM_RIVO_INT_ENABLE_OFFLINE_NOTIFICATION);
  timeDelayShowInterstitalAd = GetFloatValue(ZUM_RIVO_FLOAT_TIME_DELAY_SHOW_INTER_AD);
  levelEnableInterstitial2 = GetIntValue(LEVEL_START_INTERSTITAL_AD_2);
  stepInterstitialAds2 = GetIntValue(STEP_INTERSTITAL_AD_2);
}

// Accepts a whole int with optional sign and surrounding spaces: " +12 " gives 12, while "12a" and
// "1.5" fail. On failure `why` receives the text to log; on success it is left alone.
std::optional<int> ZUMFirebaseManager::ParseWholeNumber(std::string_view text, std::string& why) {
  const std::string_view t = trimmed(text);
  std::string_view digits = t;
  // from_chars takes a leading minus but no plus, so the plus is removed by hand. The second test
  // refuses "+-5", which would otherwise be read as -5.
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    if (!digits.empty() && digits.front() == '-') digits = {};
  }
  int value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Reaching the end of the text is required, since from_chars stops at the first character it
  // can't use and still reports success for "12a".
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
    // "3000000000" does not fit an int and gets the range message; other failures get the format
    // message.
    why = ec == std::errc::result_out_of_range
              ? "Value was either too large or too small for an Int32."
              : "Input string \"" + std::string(text) + "\" was not in a correct format.";
    return std::nullopt;
  }
  return value;
}

std::optional<float> ZUMFirebaseManager::ParseDecimal(std::string_view text, std::string& why) {
  // A copy, because strtof needs a terminated string and a view does not promise one.
  const std::string t(trimmed(text));
  bool ok = !t.empty();
  // Keeps out forms that strtof would accept, such as "inf", "nan" and hexadecimal numbers.
  for (char c : t)
    if (!(std::isdigit((unsigned char)c) || c == '.' || c == '-' || c == '+' || c == 'e' ||
          c == 'E'))
      ok = false;
  float value = 0.f;
  if (ok) {
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it, so an older error would otherwise
    // fail a good number.
    errno = 0;
    value = std::strtof(t.c_str(), &end);
    // "1.5.2" passes the character test but parsing stops after "1.5", so the end check refuses
    // it; "1e99" overflows a float and is refused through errno.
    ok = end == t.c_str() + t.size() && errno == 0 && std::isfinite(value);
  }
  if (!ok) {
    why = "Input string \"" + std::string(text) + "\" was not in a correct format.";
    return std::nullopt;
  }
  return value;
}

// Failures, including exceptions from the lookup, are logged and become 0, so a caller can't tell
// them from a configured 0.
int ZUMFirebaseManager::GetIntValue(std::string_view key) {
  if (key.empty()) return 0;
  try {
    std::string why;
    if (auto v = ParseWholeNumber(GetStringValue(key), why)) return *v;
    spdlog::debug("ZUM Exception GetIntValue {}", why);
  } catch (const std::exception& e) {
    spdlog::debug("ZUM Exception GetIntValue {}", e.what());
  }
  return 0;
}

float ZUMFirebaseManager::GetFloatValue(std::string_view key) {
  if (key.empty()) return 0.f;
  try {
    std::string why;
    if (auto v = ParseDecimal(GetStringValue(key), why)) return *v;
    spdlog::debug("ZUM Exception GetFloatValue{}", why);
  } catch (const std::exception& e) {
    spdlog::debug("ZUM Exception GetFloatValue{}", e.what());
  }
  return 0.f;
}

// No parsing happens here: the service decides what counts as true, and without a service the
// answer is false.
bool ZUMFirebaseManager::GetBoolValue(std::string_view key) {
  auto remote = state_->remote.lock();
  return remote ? remote->getBool(key) : false;
}

std::string ZUMFirebaseManager::GetStringValue(std::string_view key) {
  if (key.empty()) return {};
  auto remote = state_->remote.lock();
  return remote ? remote->getString(key) : std::string();
}

int ZUMFirebaseManager::GetStepBannerAds() {
  // The corrected value is written back to the field. ZUMAdsManager divides by this step, so a
  // fetched 0 must not reach it.
  if (stepDisplayBannerAds <= 0) stepDisplayBannerAds = 1;
  return stepDisplayBannerAds;
}

void ZUMFirebaseManager::LogEvent(const std::string& name,
                                  const std::vector<std::string>& parameters) {
  startCoroutine(ELogEvent(name, parameters));
}

// The parameters are taken by value because the coroutine can outlive the caller's strings;
// references could dangle after the first suspension.
engine::Coroutine ZUMFirebaseManager::ELogEvent(std::string name,
                                                std::vector<std::string> parameters) {
  spdlog::debug("Log event : {}", name);
  // Events that arrive earlier are dropped, not queued for later.
  if (inited()) {
    spdlog::debug("Log event 1 : {}", name);
    AnalyticsService::Params pairs;
    // An odd last entry gets an empty value: "level", "3", "result" becomes (level, 3) and
    // (result, "").
    for (size_t i = 0; i < parameters.size(); i += 2)
      pairs.emplace_back(parameters[i], i + 1 < parameters.size() ? parameters[i + 1] : "");
    if (auto analytics = state_->analytics.lock()) {
      analytics->logEvent(name, pairs);
      spdlog::debug("Log event success : {}", name);
    }
  }
  engine::NextFrame next;
  co_await next;
}
