#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "services/common/MainThreadQueue.h"
#include "services/common/RetryBackoff.h"
#include "services/common/ServicePaths.h"
#include "services/common/ServiceSettings.h"
#include "services/common/ServiceSlot.h"

using namespace Runner::Services;

TEST(RetryBackoffTest, DoublesFromTwoSecondsAndStaysAtSixtyFour) {
  const std::pair<int, float> cases[] = {{1, 2.f},  {2, 4.f},  {3, 8.f},  {4, 16.f},
                                         {5, 32.f}, {6, 64.f}, {7, 64.f}, {40, 64.f}};
  for (auto [attempts, seconds] : cases)
    EXPECT_EQ(RetryDelaySeconds(attempts), seconds) << attempts;
}

TEST(ServiceSettingsTest, ASettingsFileThatCannotBeReadNamesItselfAndChangesNothing) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("services-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const struct {
    const char* what;
    std::string text;
    const char* error;  // after the file's path
  } cases[] = {
      {"a number no double holds", R"({"ads": {"fillRate": 1e999}})",
       ": object \"ads\", field \"fillRate\": bad JSON"},
      {"values nested too deep", R"({"ads": )" + std::string(20, '[') + std::string(20, ']') + "}",
       ": field \"ads[0][0][0][0][0][0][0]\": values nest deeper than 8 levels"},
      {"larger than a settings file may be", std::string(70 * 1024, ' ') + "{}", ": too large"},
      {"broken", "{nope", ": bad JSON at line 1"},
  };
  for (const auto& c : cases) {
    const auto file = (dir / "player.json").string();
    std::ofstream(file) << c.text;
    ServiceSettings s;
    std::string error;
    EXPECT_FALSE(s.applyFile(file, true, error)) << c.what;
    EXPECT_EQ(error.rfind(file + c.error, 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(s.ads.fillRate, ServiceSettings().ads.fillRate) << c.what;
  }
  std::filesystem::remove_all(dir);
}

TEST(ServiceSettingsTest, LaterFilesReplaceFieldsAndAFaultyFileIsLeftOutWhole) {
  ServiceSettings s;
  std::string error;
  ASSERT_TRUE(s.apply(nlohmann::json::parse(R"({"ads": {"fillRate": 0.5, "rewardedUnit": "r1"},
      "remoteConfig": {"url": "http://127.0.0.1:9/config"}, "__comment": "ignored"})"),
                      "shipped.json", error))
      << error;
  EXPECT_EQ(s.ads.fillRate, 0.5);
  EXPECT_EQ(s.ads.rewardedUnit, "r1");

  const struct {
    const char* text;
    const char* error;
  } faults[] = {
      {R"({"ads": {"fillRate": 2}})",
       "player.json: object \"ads\", field \"fillRate\": expected a number from 0 to 1"},
      {R"({"ads": {"fillRate": 0.1, "rewardedUnit": 7}})",
       "player.json: object \"ads\", field \"rewardedUnit\": expected a text"},
      {R"({"ads": {"headless": "maybe"}})",
       "player.json: object \"ads\", field \"headless\": expected one of \"complete\", \"fail\""},
      {R"({"analytics": {"colectorUrl": "x"}})",
       "player.json: object \"analytics\", field \"colectorUrl\": is not a setting"},
      {R"({"sound": {}})", "player.json: \"sound\" is not a settings object"},
      {R"({"store": []})", "player.json: object \"store\": expected a JSON object"},
      {R"([1])", "player.json: expected a JSON object of settings"},
  };
  for (const auto& f : faults) {
    error.clear();
    EXPECT_FALSE(s.apply(nlohmann::json::parse(f.text), "player.json", error)) << f.text;
    EXPECT_EQ(error, f.error);
    // Nothing of the faulty file was taken.
    EXPECT_EQ(s.ads.fillRate, 0.5);
    EXPECT_EQ(s.ads.rewardedUnit, "r1");
  }
}

TEST(ServiceSettingsTest, TheShippedFileHasTheKeyAndTheFiveUnits) {
  std::vector<std::string> errors;
  setenv("GAME_SERVICES_FILE", "/nonexistent/services.json", 1);
  auto s = ServiceSettings::load(GAME_CONTENT_DIR, errors);
  unsetenv("GAME_SERVICES_FILE");
  // The player's file is optional: a missing one is no fault.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(s.ads.sdkKey.size(), 86u);
  for (const auto* unit : {&s.ads.rewardedUnit, &s.ads.interstitialUnit, &s.ads.interstitialUnit2,
                           &s.ads.bannerUnit, &s.ads.appOpenUnit}) {
    EXPECT_EQ(unit->size(), 16u);
    EXPECT_EQ(unit->find_first_not_of("0123456789abcdef"), std::string::npos) << *unit;
  }
  EXPECT_EQ(s.ads.rewardedUnit, "5e1f0c9a7b3d2e48");
  EXPECT_EQ(s.ads.interstitialUnit2, "7c2b9e0d5a4f1368");
}

TEST(ServicePathsTest, StateAndConfigFoldersFollowTheEnvironment) {
  using S = ServicePaths::Sources;
  EXPECT_EQ(ServicePaths::stateDir(S{"/tmp/g", "/x", "/home/a"}), "/tmp/g");
  EXPECT_EQ(ServicePaths::stateDir(S{{}, "/x", "/home/a"}), "/x/power-runner");
  EXPECT_EQ(ServicePaths::stateDir(S{{}, "relative", "/home/a"}),
            "/home/a/.local/state/power-runner");
  EXPECT_EQ(ServicePaths::configDir(S{{}, {}, "/home/a"}), "/home/a/.config/power-runner");
  EXPECT_FALSE(ServicePaths::configDir(S{{}, {}, {}}).has_value());
}

TEST(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsAtTheNextFrame) {
  engine::Engine e;
  auto inbox = MainThreadQueue::of(e).inbox();
  int ran = 0;
  std::thread([inbox, &ran] { inbox->post([&ran] { ++ran; }); }).join();
  EXPECT_EQ(ran, 0);
  e.step(1.f / 60.f);
  EXPECT_EQ(ran, 1);
  e.step(1.f / 60.f);
  EXPECT_EQ(ran, 1);
}

TEST(ServiceSlotTest, InstancesAreOneReferencePerEngineAndReadAsNoneWhenGone) {
  struct Thing : engine::Component {};
  engine::Engine e;
  EXPECT_EQ(registeredInstance<Thing>(), nullptr);
  auto& obj = e.scenes().activeScene()->createObject("a");
  auto& t = obj.addComponent<Thing>();
  registerInstance(t);
  EXPECT_EQ(registeredInstance<Thing>(), &t);
  e.destroy(obj);
  e.step(0.01f);
  EXPECT_EQ(registeredInstance<Thing>(), nullptr);
}
