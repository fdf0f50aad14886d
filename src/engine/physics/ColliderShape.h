#pragma once

#include <glm/vec3.hpp>

namespace engine::physics {

enum class ShapeType { Box, Sphere, Capsule };

// Collider geometry in the body's local frame. Sizes are final world sizes: the caller bakes any
// scale of its scene object in. Non-positive or non-finite sizes are replaced by a tiny minimum.
struct ColliderShape {
  ShapeType type = ShapeType::Box;
  glm::vec3 halfExtents{0.5f};  // Box
  float radius = 0.5f;          // Sphere, Capsule
  float height = 2.0f;          // Capsule: total height along local Y, caps included
  glm::vec3 center{0.0f};       // offset of the shape from the body's origin

  static ColliderShape box(const glm::vec3& halfExtents,
                           const glm::vec3& center = glm::vec3{0.0f}) {
    ColliderShape s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
  }
  static ColliderShape sphere(float radius, const glm::vec3& center = glm::vec3{0.0f}) {
    ColliderShape s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
  }
  static ColliderShape capsule(float radius, float height,
                               const glm::vec3& center = glm::vec3{0.0f}) {
    ColliderShape s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.center = center;
    return s;
  }
};

}  // namespace engine::physics
