#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.f};    // halfway between the two surfaces
  glm::vec3 normal{0.f};   // unit, from the other collider into this one
  float separation = 0.f;  // negative while penetrating
};

// A begin or end of contact as one side sees it: everything here describes the other side.
// Only an enter carries contact points.
struct Collision {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;  // the other collider's attached Rigidbody, or none
  std::vector<ContactPoint> contacts;

  int contactCount() const { return int(contacts.size()); }
  // Out of range reads as an empty contact (zero point and normal).
  const ContactPoint& GetContact(int i) const;
};

}  // namespace engine
