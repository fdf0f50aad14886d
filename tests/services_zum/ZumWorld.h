/*
 * Builds a whole game for the service tests, with test doubles wherever a test needs control.
 * ZumWorld opens an in-memory save, mounts the content, installs the services on its engine and
 * then creates the ZUM managers that use them. A test normally calls start(), which ends the
 * dependency check and lets the bootstrap finish, then advances time with step() or run().
 * FakeRemoteConfig and ScriptedPresenter hold callbacks until the test releases them, and events()
 * reads back what analytics wrote.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/SaveGame.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SystemActions.h"
#include "engine/storage/SaveDatabase.h"
#include "game_types/GameTypes.h"
#include "messaging/Channels.h"
#include "services/ads/HouseAdNetwork.h"
#include "services/analytics/AnalyticsService.h"
#include "services/common/ServiceSettings.h"
#include "services/common/ServiceSlot.h"
#include "services/common/WallClock.h"
#include "services/notifications/LocalNotificationService.h"
#include "services/remote_config/RemoteConfigService.h"
#include "services/zum/ZUMAdsManager.h"
#include "services/zum/ZUMFirebaseManager.h"
#include "services/zum/ZUMManager.h"

namespace zumtest {

using namespace Runner::Services;

// Remote configuration under the test's control: the dependency check ends when the test says,
// on a thread of its own; fetches answer at once with the values and status set here (by
// default they fail, so the built-in values hold).
struct FakeRemoteConfig : RemoteConfigService {
  // Guards the pending check, the active values and info_, since the check's callback runs on
  // another thread.
  std::mutex mutex;
  std::function<void(DependencyStatus)> pendingCheck;
  // Tests fill values; getString reads active, which changes only on activation. The transparent
  // comparator lets find() take a string_view without building a string.
  std::map<std::string, std::string, std::less<>> values, active;
  LastFetchStatus status = LastFetchStatus::Failure;
  FetchFailureReason reason = FetchFailureReason::Error;
  std::atomic<int> fetches{0};
  ConfigInfo info_;

  void checkDependenciesAsync(std::function<void(DependencyStatus)> c) override {
    std::lock_guard lock(mutex);
    // Only kept here; nothing is reported until finishCheck. A second call would replace the first
    // callback.
    pendingCheck = std::move(c);
  }
  // Ends the dependency check on a worker thread, as the real service does.
  void finishCheck(DependencyStatus s) {
    // Taken out under the lock but called after it is released: the callback may fetch, which
    // locks the same non-recursive mutex and would deadlock.
    std::function<void(DependencyStatus)> c;
    {
      std::lock_guard lock(mutex);
      c = std::move(pendingCheck);
    }
    // Fails if no manager has asked for the check yet, which is why start() takes a step first.
    // The ASSERT leaves only this function, not the test.
    ASSERT_TRUE(c) << "no dependency check was started";
    // Joined at once, so the callback has finished when this returns and tests stay deterministic.
    std::thread([c, s] { c(s); }).join();
  }
  std::shared_ptr<FetchTask> fetchAsync(std::chrono::seconds) override {
    ++fetches;
    {
      std::lock_guard lock(mutex);
      info_.lastFetchStatus = status;
      info_.lastFetchFailureReason = reason;
    }
    auto t = std::make_shared<FetchTask>();
    // Already complete when the caller receives it; whether the fetch worked is told by info(),
    // not by the task.
    t->complete();
    return t;
  }
  std::shared_ptr<FetchTask> fetchAndActivateAsync() override {
    std::lock_guard lock(mutex);
    // Copies the values whatever the status is; it is up to the caller not to activate after a
    // failed fetch.
    active = values;
    auto t = std::make_shared<FetchTask>();
    t->complete();
    return t;
  }
  ConfigInfo info() const override {
    // The mutex is not mutable, so locking it in a const method needs the cast.
    auto* self = const_cast<FakeRemoteConfig*>(this);
    std::lock_guard lock(self->mutex);
    return info_;
  }
  std::string getString(std::string_view key) const override {
    auto* self = const_cast<FakeRemoteConfig*>(this);
    std::lock_guard lock(self->mutex);
    auto it = active.find(key);
    // A missing key and an empty value look the same to the caller.
    return it == active.end() ? "" : it->second;
  }
  // Takes no lock itself, because getString does and the mutex cannot be locked twice.
  bool getBool(std::string_view key) const override { return remoteTextAsBool(getString(key)); }
};

// Shows ads when the test says: it keeps the callbacks of the ad on screen.
struct ScriptedPresenter : AdPresenter {
  AdShowCallbacks current;
  AdShowRequest request;
  int presented = 0;
  bool up = false;
  // Reports the display before returning, with the callbacks already stored and the presenter
  // already busy.
  void present(const AdShowRequest& r, AdShowCallbacks cb) override {
    request = r;
    current = std::move(cb);
    ++presented;
    up = true;
    if (current.displayed) current.displayed();
  }
  bool busy() const override { return up; }
  void showBanner(const HouseAdCreative&, glm::vec4, std::function<void()>) override {
    banner = true;
  }
  void hideBanner() override { banner = false; }
  bool bannerShown() const override { return banner; }
  // Leaves the ad on screen; close() has to follow. Like close() and fail(), it needs an ad
  // presented earlier, since calling an empty std::function throws.
  void reward() { current.rewardEarned(); }
  void close() {
    // Cleared before the callback, so that code reacting to the close finds the presenter free.
    up = false;
    current.closed();
  }
  void fail() {
    up = false;
    current.failed("the test fails it");
  }
  bool banner = false;
};

// Gives an empty directory. The process id keeps test programs running side by side apart, but a
// second call with the same name in one process deletes the first one's files.
inline std::filesystem::path scratchDir(const std::string& name) {
  auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-state" /
             (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Takes the month as 1 to 12 and the full year; std::tm counts months from 0 and years from 1900,
// so December 2026 becomes 11 and 126.
inline std::chrono::system_clock::time_point localTime(int y, int mo, int d, int h, int mi, int s) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // Lets mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// The inverse of localTime, in the same time zone, so expected hours hold wherever the tests run.
inline std::tm localFields(std::chrono::system_clock::time_point t) {
  const std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  return tm;
}

struct Options {
  bool scripted = false;  // ads shown by ScriptedPresenter (else completed at once)
  // 1.0 lets loads be filled; 0.0 makes them fail, for the retry and no-ad tests.
  double fillRate = 1.0;
  double latency = 0.0;
  bool managers = true;  // the ZUM objects of the Home scene
};

// The engine with the content, an in-memory save, the services (a controllable remote
// configuration, the real analytics service writing to a scratch file, the house-ad network)
// and, unless asked otherwise, the ZUM managers as Home has them.
struct ZumWorld {
  std::shared_ptr<engine::SaveDatabase> db = engine::SaveDatabase::openInMemory();
  engine::Engine engine;
  std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<HouseAdNetwork> ads;
  std::shared_ptr<ScriptedPresenter> scripted;
  std::shared_ptr<HeadlessAdPresenter> headless;
  std::shared_ptr<engine::platform::RecordingSystemActions> system =
      std::make_shared<engine::platform::RecordingSystemActions>();
  std::shared_ptr<ServiceSettings> settings = std::make_shared<ServiceSettings>();
  std::filesystem::path eventFile;
  // Stands still while the engine runs; a test moves it by assigning to it. The services read it
  // through lambdas that capture this, so the world must stay at its address.
  std::chrono::system_clock::time_point now = localTime(2026, 12, 24, 20, 37, 45);
  // These three point at components on the scene object and stay null when Options::managers is
  // false.
  ZUMManager* zum = nullptr;
  ZUMFirebaseManager* firebase = nullptr;
  ZUMAdsManager* adsManager = nullptr;

  explicit ZumWorld(Options o = {}, const std::string& name = "zum") {
    // Makes this engine the current one during setup, which matters when another world exists in
    // the process.
    engine::Engine::Scope scope(engine);
    Runner::Core::SaveGame::Open(db);  // the engine's own save; it closes with the engine
    registerGameTypes(engine.types());
    engine.assets().mount(GAME_CONTENT_DIR, engine.types());
    WallClock::of(engine).now = [this] { return now; };
    std::vector<std::string> errors;
    *settings = ServiceSettings::load(GAME_CONTENT_DIR, errors, {});
    installService(engine, settings);
    installService<engine::platform::SystemActions>(engine, system);
    installService<RemoteConfigService>(engine, remote);
    eventFile = scratchDir(name) / "analytics.jsonl";
    analytics = std::make_shared<AnalyticsService>(
        AnalyticsService::Options{eventFile, {}, nullptr, nullptr, [this] { return now; }});
    installService(engine, analytics);
    HouseAdNetwork::Options ao;
    ao.settings = settings->ads;
    // Changes only the network's copy, so settings->ads keeps what was loaded from the content.
    ao.settings.fillRate = o.fillRate;
    ao.settings.loadLatencySeconds = o.latency;
    ao.creatives = engine.assets().get<HouseAdCatalogue>("House Ads")->creatives;
    if (o.scripted) {
      scripted = std::make_shared<ScriptedPresenter>();
      ao.presenter = scripted;
    } else {
      headless = std::make_shared<HeadlessAdPresenter>(true);
      ao.presenter = headless;
    }
    ads = std::make_shared<HouseAdNetwork>(std::move(ao));
    ads->attach(engine);
    installService<AdMediation>(engine, ads);
    // Comes last because the managers use the services and assets set up above.
    if (o.managers) makeManagers();
  }

  void makeManagers() {
    auto& obj = engine.scenes().activeScene()->createObject("ZUM Services");
    // Inactive until the three components exist and the dialog channel is set, so that none is
    // enabled while another is missing.
    obj.setActive(false);
    firebase = &obj.addComponent<ZUMFirebaseManager>();
    adsManager = &obj.addComponent<ZUMAdsManager>();
    zum = &obj.addComponent<ZUMManager>();
    zum->dialogEvent = engine.assets().get<DialogEventGameEvent>("Dialog");
    obj.setActive(true);
  }

  void step(float dt = 1.f / 60.f) { engine.step(dt); }
  void run(float seconds, float dt = 1.f / 60.f) {
    // The small margin absorbs rounding in the summed time: run(0.1f) makes 6 steps of 1/60 s and
    // not a seventh when the sum lands just below 0.1.
    for (float t = 0; t < seconds - 1e-4f; t += dt) step(dt);
  }
  // The services reported usable and the bootstrap is through.
  void start(DependencyStatus s = DependencyStatus::Available) {
    // Lets the managers ask for the dependency check; finishCheck needs that callback.
    step();
    remote->finishCheck(s);
    run(1.5f);
  }

  // Reads the file afresh on each call, one JSON object per line in the order written. If the file
  // does not exist the result is empty.
  std::vector<nlohmann::json> events() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(eventFile);
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
    return out;
  }
  std::vector<std::string> eventNames() const {
    std::vector<std::string> out;
    for (auto& e : events()) out.push_back(e["name"]);
    return out;
  }
};

}  // namespace zumtest
