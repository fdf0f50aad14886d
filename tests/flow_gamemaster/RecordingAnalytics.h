#pragma once
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/Analytics.h"

// Keeps every logged event so tests can check names and parameters.
struct RecordingAnalytics : IAnalytics {
  struct Event {
    std::string name;
    AnalyticsParams params;
  };
  std::vector<Event> events;
  void LogEvent(const std::string& name, const AnalyticsParams& params) override {
    events.push_back({name, params});
  }
  int count(const std::string& name) const {
    int n = 0;
    for (auto& e : events) n += e.name == name;
    return n;
  }
  const Event* last(const std::string& name) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (it->name == name) return &*it;
    return nullptr;
  }

  // Installs a fresh recorder on the running engine for the lifetime of the handle (make it
  // after the engine).
  struct Scope {
    std::shared_ptr<RecordingAnalytics> rec = std::make_shared<RecordingAnalytics>();
    Scope() { Analytics::Set(rec); }
    ~Scope() {
      if (Analytics::Get() == rec.get()) Analytics::Set(nullptr);
    }
    RecordingAnalytics* operator->() const { return rec.get(); }
  };
};
