/*
 * Builds the outside services for one engine and installs them on it, wiring each to what it
 * depends on. Settings come first, because the services built after them take their addresses, ad
 * mode and notification rules from that one object. The `window` flag picks between on-screen and
 * logged or headless variants of the system actions, the ad presenter and the notifications.
 * Analytics and notifications share one way to reach the engine's save and one clock.
 */
#include "game/GameServices.h"

#include <spdlog/spdlog.h>

#include "core/SaveGame.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/SystemActions.h"
#include "services/ads/AdCard.h"
#include "services/ads/HouseAdNetwork.h"
#include "services/analytics/AnalyticsService.h"
#include "services/common/ServicePaths.h"
#include "services/common/ServiceSlot.h"
#include "services/common/WallClock.h"
#include "services/notifications/DesktopNotificationPresenter.h"
#include "services/notifications/LocalNotificationService.h"
#include "services/remote_config/HttpRemoteConfig.h"
#include "services/review/ReviewService.h"

using namespace Runner::Services;

// Starts from the loaded settings and lays the command-line values over them. An empty option
// leaves the loaded value alone, so the order here decides which source wins.
ServiceSettings GameServices::loadSettings(const std::string& contentDir, const RunOptions& o,
                                           std::vector<std::string>& errors) {
  auto s = ServiceSettings::load(contentDir, errors, o.servicesFile);
  if (!o.remoteConfigUrl.empty()) s.remoteConfig.url = o.remoteConfigUrl;
  if (!o.collectorUrl.empty()) s.analytics.collectorUrl = o.collectorUrl;
  if (!o.adServerUrl.empty()) s.ads.serverUrl = o.adServerUrl;
  // Any other text, an empty one included, keeps the headless mode that the settings gave.
  if (o.ads == "complete") s.ads.headless = HeadlessAdMode::Complete;
  if (o.ads == "fail") s.ads.headless = HeadlessAdMode::Fail;
  return s;
}

void GameServices::install(engine::Engine& e, const std::string& contentDir, const RunOptions& o,
                           bool window) {
  std::vector<std::string> errors;
  auto settings = std::make_shared<ServiceSettings>(loadSettings(contentDir, o, errors));
  // Errors are logged and the run goes on with the settings that were returned.
  for (const auto& err : errors) spdlog::error("services settings: {}", err);
  installService(e, settings);

  std::shared_ptr<engine::platform::SystemActions> system;
  if (window)
    system = std::make_shared<engine::platform::SdlSystemActions>();
  else
    system = std::make_shared<engine::platform::LoggedSystemActions>();
  installService(e, system);

  const engine::net::HttpStart http = engine::net::HttpClient::start;
  installService<RemoteConfigService>(
      e, std::make_shared<HttpRemoteConfig>(settings->remoteConfig, http));

  // The save of this engine, whichever game asks (two may run in one process).
  const auto store = [owner = &e]() -> engine::SaveStore* {
    // Looked up at each call, so a save opened after install is still found, and null is returned
    // while none is open. The lambda holds a plain pointer, so the engine must outlive the
    // services that use it.
    engine::Engine::Scope scope(*owner);
    return Runner::Core::SaveGame::IsOpen() ? &Runner::Core::SaveGame::Store() : nullptr;
  };
  auto* clock = &WallClock::of(e);
  const auto now = [clock] { return clock->now(); };

  AnalyticsService::Options ao;
  // An explicit folder is made absolute, so a later change of working directory does not move the
  // event file.
  const auto stateDir =
      o.stateDir.empty() ? ServicePaths::stateDir() : std::filesystem::absolute(o.stateDir);
  ao.eventFile = stateDir / "analytics.jsonl";
  ao.settings = settings->analytics;
  ao.http = http;
  ao.store = store;
  ao.wallClock = now;
  auto analytics = std::make_shared<AnalyticsService>(std::move(ao));
  analytics->attach(e);
  installService(e, analytics);

  HouseAdNetwork::Options ad;
  ad.settings = settings->ads;
  ad.http = http;
  ad.seed = o.seed;
  // An unreadable catalogue is logged and leaves the creatives at their default; the remaining
  // services are still installed.
  try {
    if (auto catalogue = e.assets().get<HouseAdCatalogue>("House Ads"))
      ad.creatives = catalogue->creatives;
  } catch (const std::exception& x) {
    spdlog::error("the house ads cannot be read: {}", x.what());
  }
  if (window)
    ad.presenter = std::make_shared<CardAdPresenter>(e);
  else
    ad.presenter =
        std::make_shared<HeadlessAdPresenter>(settings->ads.headless == HeadlessAdMode::Complete);
  auto network = std::make_shared<HouseAdNetwork>(std::move(ad));
  network->attach(e);
  installService<AdMediation>(e, network);

  LocalNotificationService::Options no;
  if (window && settings->notifications.desktop)
    no.presenter = std::make_shared<DesktopNotificationPresenter>();
  else
    no.presenter = std::make_shared<LoggedNotificationPresenter>();
  no.store = store;
  no.clock = now;
  no.secondsPerDay = settings->notifications.secondsPerDay;
  installService(e, std::make_shared<LocalNotificationService>(std::move(no)));

  installService<ReviewService>(
      e, std::make_shared<PanelReviewService>(e, system, settings->store.pageUrl, window));
}
