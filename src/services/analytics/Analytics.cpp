/*
 * Gives game code one place to log events, passing them to the analytics service held by the
 * current engine. With no engine or no service, events are dropped with a debug message.
 */
#include "services/analytics/Analytics.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"

namespace {
// The running engine's service; each engine (each game in the process) has its own.
struct Installed {
  std::shared_ptr<IAnalytics> service;
};
Installed* installed() {
  auto* e = engine::Engine::current();
  return e ? &e->service<Installed>() : nullptr;
}
}  // namespace

// Passing null removes the service, and does so silently when no engine is running.
void Analytics::Set(std::shared_ptr<IAnalytics> s) {
  if (auto* i = installed())
    i->service = std::move(s);
  else if (s)
    spdlog::warn("analytics: a service was set with no engine running; it is not used");
}

IAnalytics* Analytics::Get() {
  auto* i = installed();
  return i ? i->service.get() : nullptr;
}

void Analytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (auto* s = Get()) {
    s->LogEvent(name, params);
    return;
  }
  spdlog::debug("ZUM Log event dropped (no analytics service): {}", name);
}
