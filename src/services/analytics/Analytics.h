#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Every name and value of an event is sent as text.
using ParamValue = std::string;
using AnalyticsParams = std::vector<std::pair<std::string, ParamValue>>;

// An analytics service: takes an event name with its name/value parameters.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
};

// The game's one access point to the analytics service of the running engine (each game in the
// process has its own). Without a service the events are dropped (the service may be missing or
// not ready yet, and events are never queued).
class Analytics {
 public:
  static void Set(std::shared_ptr<IAnalytics> service);
  static IAnalytics* Get();
  static void LogEvent(const std::string& name, const AnalyticsParams& params = {});
};
