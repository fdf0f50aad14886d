#pragma once
// Private to the animation module: cubic Hermite evaluation of 3-channel keyframes.
#include <glm/glm.hpp>
#include <vector>

namespace engine::animation {
struct CurveKey;
}

namespace engine::animation::detail {

// Fills the slopes used on each side of each key: explicit tangents where the key has them,
// otherwise secants (linear) or smooth slopes from both neighbours, flat at the ends, at peaks
// and plateaus and limited so the curve never overshoots a key (smooth). A looping clip whose
// curve starts at 0 and ends at its length on the same value gets matching end slopes.
void computeSlopes(const std::vector<CurveKey>& keys, bool linear, bool loop, float clipLength,
                   std::vector<glm::vec3>& inSlopes, std::vector<glm::vec3>& outSlopes);

// The value at time t, clamped to the first and last key outside their range.
glm::vec3 evaluateHermite(const std::vector<CurveKey>& keys, const std::vector<glm::vec3>& inSlopes,
                          const std::vector<glm::vec3>& outSlopes, bool constant, float t);

}  // namespace engine::animation::detail
