#pragma once
#include <algorithm>

namespace Runner::Services {

// Seconds before the next try after `attempts` failures in a row: 2, 4, 8, 16, 32, then 64 for
// every further failure.
inline float RetryDelaySeconds(int attempts) { return float(1 << std::clamp(attempts, 0, 6)); }

}  // namespace Runner::Services
