/*
 * Checks the two outputs of AnalyticsService: a file with one JSON line per event, and batches
 * posted to a collector. Events gather in an open batch until it is full or old enough; unsent
 * batches wait in a SaveStore, and their records go once the collector has accepted them. Time is
 * supplied by hand, through a clock function for the stamps and sessions and through the argument
 * of update for batch age and retry waits.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteConnection.h"
#include "services/analytics/AnalyticsService.h"
#include "services_common/LocalServer.h"

using namespace Runner::Services;

namespace {

// The process id keeps test processes running side by side apart, and the directory is emptied
// first in case an earlier process had the same id.
std::filesystem::path scratch(const std::string& name) {
  auto dir = std::filesystem::path(GAME_BINARY_DIR) / "test-state" /
             (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

std::vector<nlohmann::json> lines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> out;
  std::ifstream in(file);
  // parse throws on a malformed line, so a broken record fails the test instead of being skipped.
  for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
  return out;
}

// A collector that keeps every batch it took, or refuses them while `failing`.
struct Collector {
  LocalServer server;
  std::mutex mutex;
  std::vector<nlohmann::json> batches;
  std::atomic<bool> failing{false};
  // Counts refused posts as well as accepted ones, while batches holds only the accepted. Both
  // this and failing are atomic because the test and the server's handler use them from different
  // threads.
  std::atomic<int> posts{0};
  Collector() {
    server.server.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      ++posts;
      if (failing) {
        res.status = 503;
        return;
      }
      std::lock_guard lock(mutex);
      batches.push_back(nlohmann::json::parse(req.body));
      res.status = 204;
    });
    server.start();
  }
  size_t taken() {
    std::lock_guard lock(mutex);
    return batches.size();
  }
};

// A fixed instant, equal to the time stamp expected in the first line of the file.
const auto kT0 = std::chrono::system_clock::time_point(std::chrono::seconds(1798144665));

// One step of the service at `now`, then steps at the same time until the post it may have
// started has its answer (bounded by a deadline, never a sleep).
void post(AnalyticsService& a, double now) {
  a.update(now);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (a.posting() && std::chrono::steady_clock::now() < until) {
    std::this_thread::yield();
    a.update(now);
  }
}

}  // namespace

TEST(AnalyticsServiceTest, EveryEventIsOneJsonLineWithTimeSessionNameAndParameters) {
  const auto dir = scratch("lines");
  auto t = kT0;
  AnalyticsService a({dir / "analytics.jsonl", {}, nullptr, nullptr, [&t] { return t; }});
  EXPECT_TRUE(a.logEvent("Level_3_win", {{"currentDisplayedLevel", "3"}}));
  // Ten quiet minutes keep the session, so the first two events share an id; the 31 minutes after
  // them open a new one.
  t += std::chrono::minutes(10);
  EXPECT_TRUE(a.logEvent("Voting_stars", {{"starNumber", "4"}}));
  t += std::chrono::minutes(31);  // past the session time-out
  EXPECT_TRUE(a.logEvent("Monetize_interstital", {}));
  // Names the service does not take, and collection switched off.
  EXPECT_FALSE(a.logEvent("", {}));
  EXPECT_FALSE(a.logEvent("3_starts_with_a_digit", {}));
  EXPECT_FALSE(a.logEvent("has space", {}));
  // Every character here is allowed, so the name is refused for its length alone.
  EXPECT_FALSE(a.logEvent(std::string(41, 'a'), {}));
  a.setAnalyticsCollectionEnabled(false);
  EXPECT_FALSE(a.logEvent("Level_4_win", {}));

  const auto l = lines(dir / "analytics.jsonl");
  // Refused events leave no line, so the file holds just the three that returned true.
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0]["name"], "Level_3_win");
  EXPECT_EQ(l[0]["params"], nlohmann::json({{"currentDisplayedLevel", "3"}}));
  EXPECT_EQ(l[0]["time"], "2026-12-24T20:37:45.000Z");
  EXPECT_EQ(l[1]["session"], l[0]["session"]);
  EXPECT_NE(l[2]["session"], l[0]["session"]);
  EXPECT_EQ(l[2]["params"], nlohmann::json::object());
}

TEST(AnalyticsServiceTest, ParametersAreLimitedAsTheServiceTakesThem) {
  const auto dir = scratch("limits");
  AnalyticsService a({dir / "a.jsonl", {}, nullptr, nullptr, {}});
  AnalyticsService::Params many;
  // With the badly named one, 31 parameters go in and 25 are written: the surplus is dropped, but
  // the event itself is still logged.
  for (int i = 0; i < 30; ++i) many.emplace_back("p" + std::to_string(i), std::to_string(i));
  many.emplace_back("bad name", "x");
  a.logEvent("Many", many);
  // The value of 300 characters is shortened to 100 rather than refused.
  a.logEvent("Long", {{"v", std::string(300, 'z')}, {"NO_FILL", "no ad to show"}});
  const auto l = lines(dir / "a.jsonl");
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0]["params"].size(), 25u);
  EXPECT_EQ(l[1]["params"]["v"].get<std::string>().size(), 100u);
  EXPECT_EQ(l[1]["params"]["NO_FILL"], "no ad to show");
}

TEST(AnalyticsServiceTest, BatchesArePostedAndFailedPostsRetriedAfterTheBackOff) {
  Collector c;
  auto db = engine::SaveDatabase::openInMemory();
  engine::SaveStore store(db);
  AnalyticsSettings s;
  s.collectorUrl = c.server.url("/collect");
  s.batchSize = 2;
  s.batchSeconds = 10;
  AnalyticsService a({{}, s, engine::net::HttpClient::start, [&store] { return &store; }, {}});
  double now = 100.0;
  // logEvent takes no time, so this update tells the service that it is 100 before the first event
  // arrives.
  a.update(now);
  c.failing = true;
  a.logEvent("A", {});
  a.logEvent("B", {});  // a full batch
  EXPECT_EQ(a.unsentBatchCount(), 1);

  // Refused: the next tries after 2, 4, 8 s.
  std::vector<double> waits;
  // The refused tries fall at 100, 102 and 106, and the wait of 8 s puts the next one at 114. Half
  // a second before each is due, the number of posts must not have changed.
  for (int attempt = 1; attempt <= 3; ++attempt) {
    post(a, now);
    ASSERT_EQ(a.failedPostCount(), attempt);
    waits.push_back(a.nextPostAt() - now);
    a.update(now + waits.back() - 0.5);  // not yet
    EXPECT_EQ(c.posts, attempt);
    now += waits.back();
  }
  EXPECT_EQ(waits, (std::vector<double>{2, 4, 8}));

  c.failing = false;
  post(a, now);
  ASSERT_EQ(c.taken(), 1u);
  EXPECT_EQ(c.batches[0]["events"].size(), 2u);
  EXPECT_EQ(c.batches[0]["events"][1]["name"], "B");
  EXPECT_EQ(a.unsentBatchCount(), 0);

  // A batch that is not full goes after batchSeconds.
  a.logEvent("C", {});
  // The batch is 5 s old here, so the count stays at four: three refused posts and one accepted.
  // Five seconds later it reaches batchSeconds and goes out with its single event.
  a.update(now + 5);
  EXPECT_EQ(c.posts, 4);
  now += 10;
  post(a, now);
  ASSERT_EQ(c.taken(), 2u);
  EXPECT_EQ(c.batches[1]["events"][0]["name"], "C");
}

TEST(AnalyticsServiceTest, UnsentBatchesOutlastARestart) {
  auto db = engine::SaveDatabase::openInMemory();
  engine::SaveStore store(db);
  AnalyticsSettings s;
  s.collectorUrl = "http://127.0.0.1:1/collect";  // nobody there
  s.batchSize = 2;
  {
    // update is not called here, so nothing is sent. First and Second fill one batch and Third
    // sits in an open one; both must be in the store when this scope ends for the next service to
    // find two.
    AnalyticsService a({{}, s, engine::net::HttpClient::start, [&store] { return &store; }, {}});
    a.logEvent("First", {});
    a.logEvent("Second", {});
    a.logEvent("Third", {});  // still open when the run ends
  }
  Collector c;
  s.collectorUrl = c.server.url("/collect");
  AnalyticsService b({{}, s, engine::net::HttpClient::start, [&store] { return &store; }, {}});
  EXPECT_EQ(b.unsentBatchCount(), 2);
  double now = 0;
  // Each call sends one batch, the oldest first, and the second needs no wait after a success.
  post(b, now);
  post(b, now);
  ASSERT_EQ(c.taken(), 2u);
  EXPECT_EQ(c.batches[0]["events"][0]["name"], "First");
  EXPECT_EQ(c.batches[1]["events"][0]["name"], "Third");
  EXPECT_EQ(b.unsentBatchCount(), 0);
  // An accepted batch takes its stored record with it, or a later run would send it again.
  EXPECT_FALSE(store.hasKey(std::string(AnalyticsService::kBatchKeyPrefix) + "0"));
}

TEST(AnalyticsServiceTest, BeyondTheCapTheOldestUnsentBatchesGo) {
  auto db = engine::SaveDatabase::openInMemory();
  engine::SaveStore store(db);
  AnalyticsSettings s;
  s.collectorUrl = "http://127.0.0.1:1/collect";
  s.batchSize = 1;
  s.maxStoredBatches = 3;
  AnalyticsService a({{}, s, engine::net::HttpClient::start, [&store] { return &store; }, {}});
  // With one event per batch, E0 to E4 become batches 0 to 4. The cap of 3 leaves 2, 3 and 4, so
  // key 1 is gone and key 4 is present.
  for (int i = 0; i < 5; ++i) a.logEvent("E" + std::to_string(i), {});
  EXPECT_EQ(a.unsentBatchCount(), 3);
  EXPECT_FALSE(store.hasKey(std::string(AnalyticsService::kBatchKeyPrefix) + "1"));
  EXPECT_TRUE(store.hasKey(std::string(AnalyticsService::kBatchKeyPrefix) + "4"));
}

TEST(AnalyticsServiceTest, AnOutboxIndexThatCannotBeReadIsKeptInTheSave) {
  // Three kinds of unreadable index: an array instead of an object, text where a number belongs,
  // and a number that is not whole.
  for (const char* index : {R"([0, 2])", R"({"first": "zero", "next": 2})", R"({"next": 1.5})"}) {
    auto db = engine::SaveDatabase::openInMemory();
    engine::SaveStore store(db);
    // Written before the service is built, as if an earlier run had left it.
    ASSERT_TRUE(store.saveRecord(AnalyticsService::kOutboxKey, nlohmann::json::parse(index)));
    AnalyticsSettings s;
    s.collectorUrl = "http://127.0.0.1:1/collect";
    s.batchSize = 1;
    AnalyticsService a({{}, s, engine::net::HttpClient::start, [&store] { return &store; }, {}});
    a.logEvent("After", {});  // a new index replaces the stored one
    // Only the new event's batch counts; nothing is taken over from the unreadable index.
    EXPECT_EQ(a.unsentBatchCount(), 1) << index;
    // The expected text is parsed and dumped again because the save holds the compact form: [0, 2]
    // is kept as [0,2].
    EXPECT_EQ(db->connection().queryText("SELECT value FROM quarantine WHERE key = '" +
                                         std::string(AnalyticsService::kOutboxKey) + "'"),
              nlohmann::json::parse(index).dump())
        << index;
  }
}
