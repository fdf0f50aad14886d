#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>

#include "engine/physics/ColliderShape.h"

namespace engine::detail {

// Bit for bit: a bad content value (not a number) must not read as a change every step, and
// this runs for every collider every step.
inline bool same(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool same(const glm::vec3& a, const glm::vec3& b) {
  return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}

inline bool sameShape(const physics::ColliderShape& a, const physics::ColliderShape& b) {
  return a.type == b.type && same(a.center, b.center) && same(a.halfExtents, b.halfExtents) &&
         same(a.radius, b.radius) && same(a.height, b.height);
}

// A sphere centred on its object's origin: turning the object leaves it where it is.
inline bool turnsFreely(const physics::ColliderShape& local) {
  return local.type == physics::ShapeType::Sphere && local.center == glm::vec3(0.f);
}

inline bool sameMatrix(const glm::mat4& a, const glm::mat4& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The collider's sizes in world units for an object of the given lossy scale (sizes are taken
// as positive; a mirrored object gets the same volume).
inline physics::ColliderShape scaledShape(const physics::ColliderShape& local,
                                          const glm::vec3& lossyScale) {
  const glm::vec3 s = glm::abs(lossyScale);
  physics::ColliderShape out = local;
  out.center = local.center * lossyScale;
  switch (local.type) {
    case physics::ShapeType::Box:
      out.halfExtents = glm::abs(local.halfExtents) * s;
      break;
    case physics::ShapeType::Sphere:
      out.radius = std::abs(local.radius) * std::max({s.x, s.y, s.z});
      break;
    case physics::ShapeType::Capsule:
      out.radius = std::abs(local.radius) * std::max(s.x, s.z);
      out.height = std::abs(local.height) * s.y;
      break;
  }
  return out;
}

// The first size field that content got wrong (negative or not a number), or none.
inline const char* badSizeField(const physics::ColliderShape& local) {
  auto bad = [](float v) { return !std::isfinite(v) || v < 0.f; };
  if (!std::isfinite(local.center.x) || !std::isfinite(local.center.y) ||
      !std::isfinite(local.center.z))
    return "center";
  switch (local.type) {
    case physics::ShapeType::Box:
      if (bad(local.halfExtents.x) || bad(local.halfExtents.y) || bad(local.halfExtents.z))
        return "size";
      break;
    case physics::ShapeType::Sphere:
      if (bad(local.radius)) return "radius";
      break;
    case physics::ShapeType::Capsule:
      if (bad(local.radius)) return "radius";
      if (bad(local.height)) return "height";
      break;
  }
  return nullptr;
}

}  // namespace engine::detail
