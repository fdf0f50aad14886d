#pragma once
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"
#include "services/common/ServiceSettings.h"

namespace engine {
class Engine;
class SaveStore;
}  // namespace engine

namespace Runner::Services {

// The analytics service. Every event is written as one JSON line to the event file:
//   {"time":"2026-12-24T20:37:45.120Z","session":"s1798144665120","name":"Level_3_win",
//    "params":{"currentDisplayedLevel":"3"}}
// With a collector address the events are also gathered into batches, kept in the save store
// until the collector has taken them (so a restart loses none), and posted as
//   {"batch": 12, "events": [ ...the same records... ]}
// one batch at a time, the next try after 2, 4, 8, ... 64 s when a post fails.
// Names: 1-40 letters, digits and '_', starting with a letter; at most 25 parameters, values
// cut to 100 characters. Main thread only, except the two settings marked.
class AnalyticsService {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  struct Options {
    std::filesystem::path eventFile;  // empty: no event file
    AnalyticsSettings settings;
    engine::net::HttpStart http;                // needed with a collector address
    std::function<engine::SaveStore*()> store;  // where unsent batches wait; none: memory only
    WallClock wallClock;                        // event times; the system clock when empty
  };

  static constexpr const char* kOutboxKey = "ZUM_analytics_outbox";
  static constexpr const char* kBatchKeyPrefix = "ZUM_analytics_batch_";
  static constexpr std::size_t kMaxNameLength = 40;
  static constexpr std::size_t kMaxParams = 25;
  static constexpr std::size_t kMaxValueLength = 100;

  explicit AnalyticsService(Options options);
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // Any thread.
  void setAnalyticsCollectionEnabled(bool enabled) { collecting_ = enabled; }
  void setSessionTimeoutDuration(std::chrono::seconds timeout) { sessionTimeout_ = timeout; }
  bool collectionEnabled() const { return collecting_; }
  std::chrono::seconds sessionTimeout() const { return sessionTimeout_; }

  // False when the event was refused (collection off, or a name the service does not take).
  bool logEvent(const std::string& name, const Params& params);

  // Advances the collector's work: closes a batch that is full or old enough, posts the oldest
  // unsent one, takes the answer. `now` is a steady time in seconds (the engine's real time).
  void update(double now);
  // Closes the open batch so that it is sent (and kept) like the others.
  void closeOpenBatch();
  // Calls update every frame of the engine and closes the open batch when it quits.
  void attach(engine::Engine& engine);

  // For tests and the summary.
  int loggedCount() const { return logged_; }
  int unsentBatchCount() const { return int(next_ - first_) + (open_.empty() ? 0 : 1); }
  int postedBatchCount() const { return posted_; }
  int failedPostCount() const { return failedPosts_; }
  double nextPostAt() const { return nextAttemptAt_; }
  bool posting() const { return inFlight_.has_value(); }
  const std::filesystem::path& eventFile() const { return options_.eventFile; }

 private:
  static bool validName(const std::string& name);
  std::string sessionFor(std::chrono::system_clock::time_point t);
  void loadOutbox();
  void saveOutboxIndex();
  void saveOpenBatch();
  engine::SaveStore* store() const { return options_.store ? options_.store() : nullptr; }
  void takeAnswer(double now);

  Options options_;
  std::atomic<bool> collecting_{true};
  std::atomic<std::chrono::seconds> sessionTimeout_{std::chrono::seconds(1800)};
  std::ofstream file_;
  std::string session_;
  std::optional<std::chrono::system_clock::time_point> lastEventAt_;
  int logged_ = 0;

  // Collector: closed batches first_..next_-1 in the store; the open one (batch next_) here.
  bool collector_ = false;
  long long first_ = 0, next_ = 0;
  nlohmann::json open_ = nlohmann::json::array();
  double openedAt_ = -1.0;
  std::optional<std::future<engine::net::HttpResponse>> inFlight_;
  long long inFlightBatch_ = -1;
  int attempts_ = 0;
  double nextAttemptAt_ = 0.0;
  double lastNow_ = 0.0;
  int posted_ = 0, failedPosts_ = 0;
  int hook_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read by the frame hook
};

// "2026-12-24T20:37:45.120Z": UTC with milliseconds.
std::string formatEventTime(std::chrono::system_clock::time_point t);

}  // namespace Runner::Services
