#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Runner::Services {

// What a headless run does with an ad it is asked to show.
enum class HeadlessAdMode { Complete, Fail };

struct AdSettings {
  // The mediation SDK key: sent to the ad server and nowhere else; never logged.
  std::string sdkKey;
  std::string rewardedUnit, interstitialUnit, interstitialUnit2, bannerUnit, appOpenUnit;
  double fillRate = 1.0;            // share of loads that get an ad (local network)
  double loadLatencySeconds = 1.0;  // how long a load takes (local network)
  std::string serverUrl;            // an ad server to take creatives and fill from; empty: local
  double serverTimeoutSeconds = 5.0;
  HeadlessAdMode headless = HeadlessAdMode::Complete;
};

struct RemoteConfigSettings {
  std::string url;  // the remote values as a JSON object; empty: the built-in values
  double timeoutSeconds = 5.0;
  bool enabled = true;  // false: the services report themselves unusable (nothing is logged)
};

struct AnalyticsSettings {
  std::string collectorUrl;    // batches are posted here when set
  int batchSize = 20;          // events per posted batch
  double batchSeconds = 30;    // a batch that is not full is closed after this long
  int maxStoredBatches = 500;  // unsent batches kept; the oldest go first beyond that
};

struct NotificationSettings {
  bool desktop = true;  // show due reminders through the desktop's notification service
  // How long a day of the reminder schedule lasts for delivery (try reminders out with a short
  // one); the schedule itself keeps the true times.
  double secondsPerDay = 86400;
};

struct StoreSettings {
  std::string pageUrl;  // the game's store page
};

// The services' settings: the shipped file (content/settings/services.json) first, then the
// player's own (services.json in the config folder), each field of a later file replacing the
// earlier value. A file with a fault is left out whole, with one error naming the file, the
// object and the field.
struct ServiceSettings {
  AdSettings ads;
  RemoteConfigSettings remoteConfig;
  AnalyticsSettings analytics;
  NotificationSettings notifications;
  StoreSettings store;

  // Applies one settings document; false (and nothing changed) with `error` when it has a fault.
  bool apply(const nlohmann::json& doc, const std::string& file, std::string& error);
  // Reads and applies a file; a missing optional file is no error.
  bool applyFile(const std::string& path, bool optional, std::string& error);

  // The shipped settings of a content folder, then the player's file when there is one.
  static ServiceSettings load(const std::string& contentDir, std::vector<std::string>& errors,
                              const std::string& playerFile = {});
  // Environment overrides (GAME_REMOTE_CONFIG_URL, GAME_ANALYTICS_COLLECTOR_URL,
  // GAME_AD_SERVER_URL).
  void applyEnvironment();
};

}  // namespace Runner::Services
