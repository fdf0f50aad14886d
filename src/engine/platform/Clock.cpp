/*
 * Implements the pacing clock with the standard library's steady clock and thread calls.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <thread>

namespace engine::platform {

double SteadyClock::now() const {
  using namespace std::chrono;
  // The epoch is unspecified, so only differences between readings mean anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::sleepFor(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void SteadyClock::relax() { std::this_thread::yield(); }

}  // namespace engine::platform
