/*
 * Reads the time through the engine's replaceable clock, so a test's fixed time reaches static
 * callers too.
 */
#include "services/common/WallClock.h"

#include "engine/core/Engine.h"

namespace Runner::Services {

WallClock& WallClock::of(engine::Engine& engine) { return engine.service<WallClock>(); }

WallClock::TimePoint WallClock::Now() {
  if (auto* e = engine::Engine::current()) return of(*e).now();
  return std::chrono::system_clock::now();
}

}  // namespace Runner::Services
