#pragma once
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};  // surface normal at the hit, unit
  float distance = 0.f;   // from the ray origin
  // The hit collider's Rigidbody's transform when it has one, else the collider's own.
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
