#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/net/HttpClient.h"
#include "services/common/ServiceSettings.h"
#include "services/common/WorkerThreads.h"
#include "services/remote_config/RemoteConfigService.h"

namespace Runner::Services {

// Remote values served as one JSON object by the configured address:
//   {"level_start_interstital_ad": 2, "enable_banner_ad": "true", ...}
// (or the same object under "entries"). Texts, numbers and booleans are taken as their text
// form. A server answering 429 throttles fetches (for its Retry-After seconds, else 60 s).
// Without an address every fetch fails at once and the built-in values stay in force.
// Requests go through the engine's HTTP client (`http`), answers through the one JSON reader.
class HttpRemoteConfig : public RemoteConfigService {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  HttpRemoteConfig(RemoteConfigSettings settings,
                   engine::net::HttpStart http = engine::net::HttpClient::start, Clock clock = {});
  ~HttpRemoteConfig() override;

  void checkDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  std::shared_ptr<FetchTask> fetchAsync(std::chrono::seconds cacheExpiration) override;
  std::shared_ptr<FetchTask> fetchAndActivateAsync() override;
  ConfigInfo info() const override;
  std::string getString(std::string_view key) const override;
  bool getBool(std::string_view key) const override;

  // Reads a served document into key/value texts; none, with `error`, when it is unusable.
  static std::optional<std::map<std::string, std::string, std::less<>>> parseValues(
      std::string_view body, std::string& error);

  // HTTP requests made so far (tests).
  int requestCount() const;

 private:
  using Values = std::map<std::string, std::string, std::less<>>;
  void finishFetch(const engine::net::HttpResponse& answer);
  void failFetch(FetchFailureReason reason);

  RemoteConfigSettings settings_;
  engine::net::HttpStart http_;
  Clock clock_;
  mutable std::mutex mutex_;
  ConfigInfo info_;
  Values fetched_, active_;
  bool hasFetched_ = false;
  std::optional<std::chrono::system_clock::time_point> lastSuccess_;
  bool loggedNoAddress_ = false;
  int requests_ = 0;
  WorkerThreads workers_;  // last: joined before the rest goes
};

}  // namespace Runner::Services
