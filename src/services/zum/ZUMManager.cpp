/*
 * Brings the services up one after the other and passes the menus' ad, banner and event requests
 * on to them. Waking registers the instance and starts the bootstrap coroutine, which runs the
 * remote configuration's start-up, then the ads' start-up, then a one-second wait before it marks
 * itself done. Later requests go to the ads manager and do not look at that mark.
 */
#include "services/zum/ZUMManager.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/platform/SystemActions.h"
#include "services/analytics/AnalyticsService.h"
#include "services/common/ServiceSlot.h"

ZUMManager* ZUMManager::Instance() { return Runner::Services::registeredInstance<ZUMManager>(); }

void ZUMManager::reflect(engine::FieldIO& io) {
  engine::field(io, "dialogEvent", dialogEvent);
  engine::field(io, "adsManager", adsManager);
  engine::field(io, "firebaseManager", firebaseManager);
}

// The reference set on the component wins; the registered instance is only the fallback. Both can
// be null, so callers test the result.
ZUMAdsManager* ZUMManager::ads() const {
  if (auto* a = adsManager.get()) return a;
  return ZUMAdsManager::Instance();
}

ZUMFirebaseManager* ZUMManager::firebase() const {
  if (auto* f = firebaseManager.get()) return f;
  return ZUMFirebaseManager::Instance();
}

void ZUMManager::awake() {
  // Registered before the bootstrap starts, so code reached from it can already find this manager
  // through Instance().
  Runner::Services::registerInstance(*this);
  auto& e = engine::Engine::get();
  e.dontDestroyOnLoad(gameObject());
  spdlog::debug("ZUM ZUMManager Awake");
  spdlog::debug("ZUM ZUMManager starts the services");
  // The screen never dims while the game runs.
  if (auto system = Runner::Services::findService<engine::platform::SystemActions>(e))
    system->setScreenSleepAllowed(false);
  startCoroutine(Bootstrap());
}

void ZUMManager::onDestroy() { Runner::Services::unregisterInstance(*this); }

engine::Coroutine ZUMManager::Bootstrap() {
  spdlog::debug("ZUM Bootstrap: remote configuration and analytics");
  if (auto* f = firebase()) {
    // Each start-up coroutine runs on its own manager while this one waits for it. FirebaseInit
    // ends without waiting for its dependency check, so the ads may start while the remote values
    // are still the built-in ones.
    auto h = f->startCoroutine(f->FirebaseInit());
    co_await h;
  }
  spdlog::debug("ZUM Bootstrap: ads");
  if (auto* a = ads()) {
    auto h = a->startCoroutine(a->AdversitiseInit());
    co_await h;
  }
  spdlog::debug("ZUM Bootstrap: waiting");
  engine::WaitForSeconds second{1.f};
  co_await second;
  spdlog::debug("ZUM Bootstrap: done");
  // Also reached when either manager is missing, as its step is then skipped.
  bootstrapDone_ = true;
}

// The argument is ignored: the answer is for "Default" whatever placement is asked about.
bool ZUMManager::IsRewardAdsReady(const std::string&) {
  auto* a = ZUMAdsManager::Instance();
  return a && a->IsRewardAdsReady("Default");
}

void ZUMManager::ShowDefaultRewardAds(ZUMAdsManager::ResultCallback callback) {
  if (IsRewardAdsReady("Default")) {
    if (auto* a = ads()) a->ShowRewardAds("Default", std::move(callback));
    return;
  }
  if (dialogEvent) {
    DialogEvent d;
    d.title = "No Ads Available";
    d.content = "Please try again!";
    d.CloseButton = false;
    d.time = 1.0f;
    dialogEvent->Raise(d);
  }
}

void ZUMManager::ShowVideoRewards(ZUMAdsManager::ResultCallback callback, bool checkTime) {
  if (auto* a = ads()) a->ShowVideoRewards(std::move(callback), checkTime);
}

void ZUMManager::ShowBanner(int level) { startCoroutine(EShowBanner(level)); }

engine::Coroutine ZUMManager::EShowBanner(int level) {
  engine::WaitForEndOfFrame endOfFrame;
  co_await endOfFrame;
  if (level <= 0) level = 1;
  if (auto* a = ads(); a && a->CheckLoadBanner(level)) a->LoadBanner();
}

void ZUMManager::LogEvent(const std::string& name, const std::vector<std::string>& parameters) {
  spdlog::debug("Log event : {}", name);
  Runner::Services::AnalyticsService::Params pairs;
  // Takes two entries per turn; a name left without a value gets an empty one. For example level,
  // 3, mode gives (level, 3) and (mode, empty).
  for (size_t i = 0; i < parameters.size(); i += 2)
    pairs.emplace_back(parameters[i], i + 1 < parameters.size() ? parameters[i + 1] : "");
  if (auto analytics = Runner::Services::findService<Runner::Services::AnalyticsService>())
    analytics->logEvent(name, pairs);
}
