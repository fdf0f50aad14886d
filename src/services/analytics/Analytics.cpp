#include "services/analytics/Analytics.h"

#include <spdlog/spdlog.h>

namespace {
std::shared_ptr<IAnalytics>& service() {
  static std::shared_ptr<IAnalytics> s;
  return s;
}
}  // namespace

void Analytics::Set(std::shared_ptr<IAnalytics> s) { service() = std::move(s); }

IAnalytics* Analytics::Get() { return service().get(); }

void Analytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (auto* s = Get()) {
    s->LogEvent(name, params);
    return;
  }
  spdlog::debug("ZUM Log event dropped (no analytics service): {}", name);
}
