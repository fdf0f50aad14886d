#pragma once

// Value interpolation by an eased fraction, as tweens do it; for code that samples its own
// animations by normalised time.

#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::tween {

inline float interpolate(float from, float to, float e) { return from + (to - from) * e; }
// Integer tweens move in whole steps (rounded to nearest).
inline int interpolate(int from, int to, float e) {
  const double v = std::round(static_cast<double>(from) +
                              (static_cast<double>(to) - from) * static_cast<double>(e));
  if (!(v >= -2147483648.0)) return -2147483647 - 1;
  if (v >= 2147483647.0) return 2147483647;
  return static_cast<int>(v);
}
inline glm::vec2 interpolate(const glm::vec2& from, const glm::vec2& to, float e) {
  return from + (to - from) * e;
}
inline glm::vec3 interpolate(const glm::vec3& from, const glm::vec3& to, float e) {
  return from + (to - from) * e;
}
inline glm::vec4 interpolate(const glm::vec4& from, const glm::vec4& to, float e) {
  return from + (to - from) * e;
}
// Shortest-path spherical interpolation.
inline glm::quat interpolate(const glm::quat& from, const glm::quat& to, float e) {
  return glm::slerp(from, to, e);
}

// Euler angles in degrees. FullTurn travels the whole difference; shortestEulerTarget() rewrites
// a target so that each angle moves by at most 180 degrees.
inline glm::vec3 shortestEulerTarget(const glm::vec3& fromDegrees, const glm::vec3& toDegrees) {
  glm::vec3 result;
  for (int i = 0; i < 3; ++i) {
    float delta = std::fmod(toDegrees[i] - fromDegrees[i], 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    result[i] = fromDegrees[i] + delta;
  }
  return result;
}

}  // namespace engine::tween
