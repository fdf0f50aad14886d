#pragma once
#include <chrono>
#include <functional>

namespace engine {
class Engine;
}

namespace Runner::Services {

// The device's date and time as the services see it (rewarded-ad gate, reminder times). Tests
// set `now`.
struct WallClock {
  using TimePoint = std::chrono::system_clock::time_point;
  std::function<TimePoint()> now = [] { return std::chrono::system_clock::now(); };

  static WallClock& of(engine::Engine& engine);
  static TimePoint Now();  // the current engine's clock, or the system's without an engine
};

}  // namespace Runner::Services
