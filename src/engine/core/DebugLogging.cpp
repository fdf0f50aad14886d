/*
 * Keeps spdlog's global level at debug while either of two independent switches is on, else at
 * info. Each setter reapplies it, so clearing one switch cannot silence debug lines the other
 * holds on.
 */
#include "engine/core/DebugLogging.h"

#include <spdlog/spdlog.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

DebugLogging& DebugLogging::of(Engine& engine) { return engine.service<DebugLogging>(); }

void DebugLogging::setEnabled(bool on) {
  enabled_ = on;
  apply();
}

void DebugLogging::setHeldOn(bool on) {
  heldOn_ = on;
  apply();
}

void DebugLogging::apply() const {
  spdlog::set_level(enabled() ? spdlog::level::debug : spdlog::level::info);
}

bool verboseRequestedByEnvironment() {
  const char* v = std::getenv("GAME_VERBOSE");
  return v && std::string_view(v) != "" && std::string_view(v) != "0";
}

}  // namespace engine
