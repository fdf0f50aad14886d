#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "services/remote_config/HttpRemoteConfig.h"
#include "services_common/LocalServer.h"

using namespace Runner::Services;

namespace {

// Waits (bounded) for a fetch to complete.
bool completes(const std::shared_ptr<FetchTask>& task) {
  std::promise<void> done;
  auto f = done.get_future();
  task->continueWith([&done] { done.set_value(); });
  return readyWithin(f);
}

struct Served {
  LocalServer server;
  std::atomic<int> hits{0};
  std::string body = R"({"level_start_interstital_ad": 4, "enable_banner_ad": "true",
                         "time_delay_show_interstital_ad": "abc", "step_interstital_ad_2": 3})";
  int status = 200;
  Served() {
    server.server.Get("/config.json", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.status = status;
      if (status == 429) res.set_header("Retry-After", "30");
      res.set_content(body, "application/json");
    });
    server.start();
  }
  RemoteConfigSettings settings() const { return {server.url("/config.json"), 2.0, true}; }
};

}  // namespace

TEST(HttpRemoteConfigTest, AFetchedAndActivatedValueIsReadAsTextAndMissingKeysAreEmpty) {
  Served s;
  HttpRemoteConfig rc(s.settings(), engine::net::HttpClient::start);
  EXPECT_EQ(rc.getString("level_start_interstital_ad"), "");  // nothing in force yet
  ASSERT_TRUE(completes(rc.fetchAsync(std::chrono::seconds(5))));
  EXPECT_EQ(rc.info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(rc.getString("level_start_interstital_ad"), "");  // fetched, not activated
  ASSERT_TRUE(completes(rc.fetchAndActivateAsync()));
  EXPECT_EQ(s.hits, 1);  // the fresh copy was activated without a second request
  EXPECT_EQ(rc.getString("level_start_interstital_ad"), "4");
  EXPECT_TRUE(rc.getBool("enable_banner_ad"));
  EXPECT_EQ(rc.getString("time_delay_show_interstital_ad"), "abc");
  EXPECT_EQ(rc.getString("enable_interstital_ad_before_endgame"), "");
  EXPECT_FALSE(rc.getBool("enable_interstital_ad_before_endgame"));
}

TEST(HttpRemoteConfigTest, ACacheYoungerThanTheExpirationAnswersWithoutARequest) {
  Served s;
  auto now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
  HttpRemoteConfig rc(s.settings(), engine::net::HttpClient::start, [&now] { return now; });
  ASSERT_TRUE(completes(rc.fetchAsync(std::chrono::seconds(5))));
  ASSERT_TRUE(completes(rc.fetchAsync(std::chrono::seconds(5))));
  EXPECT_EQ(s.hits, 1);
  now += std::chrono::seconds(6);
  ASSERT_TRUE(completes(rc.fetchAsync(std::chrono::seconds(5))));
  EXPECT_EQ(s.hits, 2);
}

TEST(HttpRemoteConfigTest, FailuresKeepTheValuesAndSayWhy) {
  Served s;
  auto now = std::chrono::system_clock::time_point(std::chrono::hours(500000));
  HttpRemoteConfig rc(s.settings(), engine::net::HttpClient::start, [&now] { return now; });
  ASSERT_TRUE(completes(rc.fetchAndActivateAsync()));
  ASSERT_EQ(rc.getString("step_interstital_ad_2"), "3");

  const struct {
    const char* name;
    int status;
    const char* body;
    FetchFailureReason reason;
  } cases[] = {
      {"server error", 500, "{}", FetchFailureReason::Error},
      {"not JSON", 200, "<html>", FetchFailureReason::Error},
      {"not an object", 200, "[1, 2]", FetchFailureReason::Error},
      {"a nested value", 200, R"({"a": {"b": 1}})", FetchFailureReason::Error},
      {"throttled", 429, "", FetchFailureReason::Throttled},
  };
  for (const auto& c : cases) {
    s.status = c.status;
    s.body = c.body;
    now += std::chrono::hours(13);  // past the cache and any throttle
    ASSERT_TRUE(completes(rc.fetchAndActivateAsync())) << c.name;
    const auto info = rc.info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure) << c.name;
    EXPECT_EQ(info.lastFetchFailureReason, c.reason) << c.name;
    EXPECT_EQ(rc.getString("step_interstital_ad_2"), "3") << c.name;
  }
  // Throttled: no request until the server's Retry-After has passed.
  const int hits = s.hits;
  ASSERT_TRUE(completes(rc.fetchAsync(std::chrono::seconds(5))));
  EXPECT_EQ(s.hits, hits);
  EXPECT_EQ(rc.info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(rc.info().throttledEndTime, now + std::chrono::seconds(30));
}

TEST(HttpRemoteConfigTest, WithoutAnAddressEveryFetchFailsAtOnce) {
  HttpRemoteConfig rc({"", 1.0, true}, engine::net::HttpClient::start);
  auto task = rc.fetchAsync(std::chrono::seconds(5));
  EXPECT_TRUE(task->isCompleted());
  EXPECT_EQ(rc.info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(rc.requestCount(), 0);
}

TEST(HttpRemoteConfigTest, TheDependencyCheckAnswersOnAWorkerThread) {
  const struct {
    RemoteConfigSettings settings;
    DependencyStatus expected;
  } cases[] = {
      {{"", 1.0, true}, DependencyStatus::Available},
      {{"http://127.0.0.1:9/config.json", 1.0, true}, DependencyStatus::Available},
      {{"not an address", 1.0, true}, DependencyStatus::UnavailableInvalid},
      {{"", 1.0, false}, DependencyStatus::UnavailableDisabled},
  };
  for (const auto& c : cases) {
    HttpRemoteConfig rc(c.settings, engine::net::HttpClient::start);
    std::promise<std::pair<DependencyStatus, std::thread::id>> answer;
    auto f = answer.get_future();
    rc.checkDependenciesAsync([&answer](DependencyStatus st) {
      answer.set_value({st, std::this_thread::get_id()});
    });
    ASSERT_TRUE(readyWithin(f));
    const auto [status, thread] = f.get();
    EXPECT_EQ(status, c.expected) << c.settings.url;
    EXPECT_NE(thread, std::this_thread::get_id());
  }
}

TEST(HttpRemoteConfigTest, TextsReadAsBooleansTheUsualWay) {
  for (const char* t : {"true", "TRUE", "1", "yes", "on", "t", "Y"})
    EXPECT_TRUE(remoteTextAsBool(t)) << t;
  for (const char* t : {"", "false", "0", "no", "off", "abc", "2"})
    EXPECT_FALSE(remoteTextAsBool(t)) << t;
}
