/*
 * Fills the service settings in layers, each overriding the one before: the defaults of a fresh
 * object, the shipped services.json, the player's file, then three environment variables. load()
 * runs these steps in that order and collects error texts instead of stopping. applyFile() reads
 * one file and hands the document to apply(), which checks each section with an ObjectReader. A
 * file is taken whole or not at all, and a setting it leaves out keeps its value from the earlier
 * layers.
 */
#include "services/common/ServiceSettings.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/json/JsonReader.h"
#include "services/common/ServicePaths.h"

namespace Runner::Services {

namespace {

using Json = nlohmann::json;

// Reads the fields of one object, each into its setting; a wrong kind or an unknown field is
// a fault naming the file, the object and the field.
class ObjectReader {
 public:
  ObjectReader(const Json& obj, std::string file, std::string objectName)
      : obj_(obj), file_(std::move(file)), name_(std::move(objectName)) {}

  void text(const char* field, std::string& out) {
    read(field, [&](const Json& v) {
      // fault() returns false so that a check can report and leave in one statement; read()
      // ignores the result, and the fault waits in error_ for finish().
      if (!v.is_string()) return fault(field, "expected a text");
      out = v.get<std::string>();
      return true;
    });
  }
  void number(const char* field, double& out, double min, double max) {
    read(field, [&](const Json& v) {
      if (!v.is_number()) return fault(field, "expected a number");
      const double d = v.get<double>();
      // Negated so that a NaN, for which both comparisons are false, would be refused as well.
      if (!(d >= min && d <= max))
        return fault(field, "expected a number from " + trim(min) + " to " + trim(max));
      out = d;
      return true;
    });
  }
  void integer(const char* field, int& out, int min, int max) {
    read(field, [&](const Json& v) {
      if (!v.is_number_integer()) return fault(field, "expected a whole number");
      // Kept wide until the range is checked, because narrowing 4294967297 to a 32-bit int first
      // would give 1 and pass.
      const auto d = v.get<long long>();
      if (d < min || d > max)
        return fault(field, "expected a whole number from " + std::to_string(min) + " to " +
                                std::to_string(max));
      out = int(d);
      return true;
    });
  }
  void boolean(const char* field, bool& out) {
    read(field, [&](const Json& v) {
      if (!v.is_boolean()) return fault(field, "expected true or false");
      out = v.get<bool>();
      return true;
    });
  }
  // The word must match a key exactly, case included; the fault lists the keys in map order, for
  // headless "complete", "fail".
  template <class E>
  void choice(const char* field, E& out, const std::map<std::string, E>& names) {
    read(field, [&](const Json& v) {
      std::string all;
      for (auto& [n, _] : names) all += (all.empty() ? "\"" : ", \"") + n + "\"";
      if (!v.is_string()) return fault(field, "expected one of " + all);
      auto it = names.find(v.get<std::string>());
      if (it == names.end()) return fault(field, "expected one of " + all);
      out = it->second;
      return true;
    });
  }

  // False with the first fault; unknown fields are faults too (a misspelt setting would
  // otherwise be ignored without a word).
  bool finish(std::string& error) {
    // Must run after all the reads: a field is known only once a read has named it, so an earlier
    // call would refuse valid ones.
    if (error_.empty()) {
      for (auto it = obj_.begin(); it != obj_.end(); ++it) {
        // Keys starting with two underscores, such as "__note", are passed over.
        if (it.key().rfind("__", 0) == 0 || known_.count(it.key())) continue;
        fault(it.key(), "is not a setting");
        break;
      }
    }
    if (error_.empty()) return true;
    error = error_;
    return false;
  }

 private:
  template <class F>
  void read(const char* field, F f) {
    known_.emplace(field);
    // The first fault stands; the values of later fields are not looked at.
    if (!error_.empty()) return;
    auto it = obj_.find(field);
    // A field left out is no fault: the setting keeps the value it had.
    if (it == obj_.end()) return;
    f(*it);
  }
  bool fault(const std::string& field, const std::string& problem) {
    if (error_.empty())
      error_ = file_ + ": object \"" + name_ + "\", field \"" + field + "\": " + problem;
    return false;
  }
  // std::to_string writes six decimals: 600.000000 becomes 600 and 0.100000 becomes 0.1. Stopping
  // at the point keeps the zeros of 600.
  static std::string trim(double d) {
    std::string s = std::to_string(d);
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) {
      const bool dot = s.back() == '.';
      s.pop_back();
      if (dot) break;
    }
    return s;
  }

  // Held by reference, so the JSON object must outlive the reader.
  const Json& obj_;
  std::string file_, name_;
  std::string error_;
  std::set<std::string, std::less<>> known_;
};

}  // namespace

bool ServiceSettings::apply(const Json& doc, const std::string& file, std::string& error) {
  if (!doc.is_object()) {
    error = file + ": expected a JSON object of settings";
    return false;
  }
  // Sections write into this copy, so a fault in a later one also discards what the earlier ones
  // read.
  ServiceSettings next = *this;
  using Section = std::function<bool(const Json&, std::string&)>;
  // The sections a document may hold. A new setting must be read here, or finish() refuses it as
  // unknown.
  const std::map<std::string, Section> sections{
      {"ads",
       [&](const Json& o, std::string& err) {
         ObjectReader r(o, file, "ads");
         r.text("sdkKey", next.ads.sdkKey);
         r.text("rewardedUnit", next.ads.rewardedUnit);
         r.text("interstitialUnit", next.ads.interstitialUnit);
         r.text("interstitialUnit2", next.ads.interstitialUnit2);
         r.text("bannerUnit", next.ads.bannerUnit);
         r.text("appOpenUnit", next.ads.appOpenUnit);
         r.number("fillRate", next.ads.fillRate, 0.0, 1.0);
         r.number("loadLatencySeconds", next.ads.loadLatencySeconds, 0.0, 600.0);
         r.text("serverUrl", next.ads.serverUrl);
         r.number("serverTimeoutSeconds", next.ads.serverTimeoutSeconds, 0.1, 60.0);
         r.choice("headless", next.ads.headless,
                  std::map<std::string, HeadlessAdMode>{{"complete", HeadlessAdMode::Complete},
                                                        {"fail", HeadlessAdMode::Fail}});
         return r.finish(err);
       }},
      {"remoteConfig",
       [&](const Json& o, std::string& err) {
         ObjectReader r(o, file, "remoteConfig");
         r.text("url", next.remoteConfig.url);
         r.number("timeoutSeconds", next.remoteConfig.timeoutSeconds, 0.1, 60.0);
         r.boolean("enabled", next.remoteConfig.enabled);
         return r.finish(err);
       }},
      {"analytics",
       [&](const Json& o, std::string& err) {
         ObjectReader r(o, file, "analytics");
         r.text("collectorUrl", next.analytics.collectorUrl);
         r.integer("batchSize", next.analytics.batchSize, 1, 1000);
         r.number("batchSeconds", next.analytics.batchSeconds, 0.0, 86400.0);
         r.integer("maxStoredBatches", next.analytics.maxStoredBatches, 1, 100000);
         return r.finish(err);
       }},
      {"notifications",
       [&](const Json& o, std::string& err) {
         ObjectReader r(o, file, "notifications");
         r.boolean("desktop", next.notifications.desktop);
         r.number("secondsPerDay", next.notifications.secondsPerDay, 1.0, 86400.0);
         return r.finish(err);
       }},
      {"store",
       [&](const Json& o, std::string& err) {
         ObjectReader r(o, file, "store");
         r.text("pageUrl", next.store.pageUrl);
         return r.finish(err);
       }},
  };
  // nlohmann::json keeps its keys sorted, so with several faulty sections the first by name is
  // reported, not the first in the file.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key().rfind("__", 0) == 0) continue;
    auto s = sections.find(it.key());
    if (s == sections.end()) {
      error = file + ": \"" + it.key() + "\" is not a settings object";
      return false;
    }
    if (!it->is_object()) {
      error = file + ": object \"" + it.key() + "\": expected a JSON object";
      return false;
    }
    if (!s->second(*it, error)) return false;
  }
  *this = std::move(next);
  return true;
}

bool ServiceSettings::applyFile(const std::string& path, bool optional, std::string& error) {
  std::error_code ec;
  if (optional && !std::filesystem::exists(path, ec)) return true;
  nlohmann::json read;
  try {
    read = engine::readJsonFile(path, {8, 64 * 1024});
  } catch (const engine::InputError& e) {
    error = e.what();
    return false;
  }
  return apply(read, path, error);
}

// Returns settings even when a file fails: the fault adds one text to errors and leaves the
// earlier layers in force.
ServiceSettings ServiceSettings::load(const std::string& contentDir,
                                      std::vector<std::string>& errors,
                                      const std::string& playerFile) {
  ServiceSettings s;
  std::string error;
  const auto shipped = (std::filesystem::path(contentDir) / "settings" / "services.json").string();
  if (!s.applyFile(shipped, false, error)) errors.push_back(error);
  std::string player = playerFile;
  // The player's file comes from the argument, else GAME_SERVICES_FILE, else the config folder;
  // with none of them this layer is skipped.
  if (player.empty()) {
    if (const char* env = std::getenv("GAME_SERVICES_FILE"); env && *env) {
      player = env;
    } else if (auto dir = ServicePaths::configDir()) {
      player = (*dir / ServicePaths::kSettingsFile).string();
    }
  }
  // Only a path given as the argument must exist; one found through the environment or the config
  // folder may be missing.
  if (!player.empty() && !s.applyFile(player, playerFile.empty(), error)) errors.push_back(error);
  s.applyEnvironment();
  return s;
}

// Has to run last, so that a variable wins over both files.
void ServiceSettings::applyEnvironment() {
  const auto take = [](const char* name, std::string& out) {
    // A variable that is set but empty still replaces the file's value, unlike in ServicePaths,
    // where it counts as unset.
    if (const char* v = std::getenv(name)) out = v;
  };
  take("GAME_REMOTE_CONFIG_URL", remoteConfig.url);
  take("GAME_ANALYTICS_COLLECTOR_URL", analytics.collectorUrl);
  take("GAME_AD_SERVER_URL", ads.serverUrl);
}

}  // namespace Runner::Services
