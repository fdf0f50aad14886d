#pragma once

#include "engine/physics/BodyId.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine::physics {

struct RayHit {
  BodyId body;
  std::uint64_t userValue = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // surface normal at the hit, unit
  float distance = 0.0f;   // from the ray origin
};

struct OverlapHit {
  BodyId body;
  std::uint64_t userValue = 0;
};

}  // namespace engine::physics
