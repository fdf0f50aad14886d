// What the services cost a steady frame: the engine with the house-ad network, the analytics
// service, the reminders and the ZUM managers up and idle, against the same engine without them.
#include <benchmark/benchmark.h>

#include "core/SaveGame.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveDatabase.h"
#include "game_types/GameTypes.h"
#include "services/ads/HouseAdNetwork.h"
#include "services/analytics/AnalyticsService.h"
#include "services/common/ServiceSlot.h"
#include "services/notifications/GameNotificationsManager.h"
#include "services/notifications/LocalNotificationService.h"
#include "services/remote_config/HttpRemoteConfig.h"
#include "services/zum/OfflineNotify.h"
#include "services/zum/ZUMAdsManager.h"
#include "services/zum/ZUMFirebaseManager.h"
#include "services/zum/ZUMManager.h"

using namespace Runner::Services;

namespace {

// Both benchmarks share this body, so the set-up, warm-up and step length are the same and only
// the services differ.
void frames(benchmark::State& state, bool withServices) {
  {
    engine::Engine e;
    engine::Engine::Scope scope(e);
    Runner::Core::SaveGame::Open(engine::SaveDatabase::openInMemory());
    // The types go in before the mount, which is handed the same registry to read the content
    // with.
    registerGameTypes(e.types());
    e.assets().mount(GAME_CONTENT_DIR, e.types());
    if (withServices) {
      std::vector<std::string> errors;
      auto settings =
          std::make_shared<ServiceSettings>(ServiceSettings::load(GAME_CONTENT_DIR, errors));
      installService(e, settings);
      // The explicit template argument installs the object under its interface type, as with
      // AdMediation below; the other calls take the type from the pointer passed.
      installService<RemoteConfigService>(
          e, std::make_shared<HttpRemoteConfig>(RemoteConfigSettings{},
                                                engine::net::HttpClient::start));
      auto analytics = std::make_shared<AnalyticsService>(AnalyticsService::Options{});
      analytics->attach(e);
      installService(e, analytics);
      HouseAdNetwork::Options o;
      o.settings = settings->ads;
      // Comes from the mounted content, so the mount has to be done by now.
      o.creatives = e.assets().get<HouseAdCatalogue>("House Ads")->creatives;
      auto net = std::make_shared<HouseAdNetwork>(std::move(o));
      net->attach(e);
      installService<AdMediation>(e, net);
      installService(
          e, std::make_shared<LocalNotificationService>(LocalNotificationService::Options{}));
      auto& obj = e.scenes().activeScene()->createObject("ZUM Services");
      // The object stays inactive while it is put together, so the managers don't start before all
      // of them are present and OfflineNotify has its manager reference.
      obj.setActive(false);
      obj.addComponent<ZUMFirebaseManager>();
      obj.addComponent<ZUMAdsManager>();
      obj.addComponent<ZUMManager>();
      auto& m = obj.addComponent<GameNotificationsManager>();
      obj.addComponent<OfflineNotify>().manager = m.ref<GameNotificationsManager>();
      obj.setActive(true);
    }
    // Ten simulated seconds, untimed, and run without services too, so both cases are measured at
    // the same engine age.
    for (int i = 0; i < 600; ++i) e.step(1.f / 60.f);  // start-up over, ads loaded
    for (auto _ : state) e.step(1.f / 60.f);
  }
}

void BM_FrameWithoutServices(benchmark::State& s) { frames(s, false); }
void BM_FrameWithServicesIdle(benchmark::State& s) { frames(s, true); }

}  // namespace

// With no fixed iteration count the library may call the function several times to settle on one,
// and each call repeats the whole set-up and warm-up.
BENCHMARK(BM_FrameWithoutServices);
BENCHMARK(BM_FrameWithServicesIdle);
