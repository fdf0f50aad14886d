#include "engine/tween/JumpArc.h"

#include <cmath>
#include <numbers>

#include <glm/common.hpp>

namespace engine::tween {

glm::vec3 JumpArc::at(float t) const {
  const glm::vec3 base = glm::mix(start, end, t);
  // The hops belong to the move itself: an ease overshooting 0..1 only slides along the line.
  if (jumps < 1 || height == 0.0f || !(t > 0.0f) || t >= 1.0f) return base;
  const float x = t * static_cast<float>(jumps);
  const float f = x - std::floor(x);
  const float bump =
      shape == ArcShape::Sine ? std::sin(std::numbers::pi_v<float> * f) : 4.0f * f * (1.0f - f);
  return base + up * (height * bump);
}

}  // namespace engine::tween
