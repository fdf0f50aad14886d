#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Component.h"

namespace engine {

class Collider;
class PhysicsSystem;

// Makes the colliders of its object simulated (dynamic) or moved from outside (kinematic);
// see Collider for which body does what. The fields are read before every physics step, so
// they can be changed at any time. A Rigidbody counts while it exists, enabled or not; one
// with no collider on its own object simulates nothing.
//
// Setting the transform of a simulated object places its body there at the next step, keeping
// its velocity (steering a running hero sideways works so). Colliders on children of a
// simulated object are bodies of their own that follow it; all colliders of one Rigidbody share
// a collision group, so they never touch or push each other.
class Rigidbody : public Component {
 public:
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.f;
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

  // Of the simulated body. Set before the body exists (or in the frame it turns dynamic), the
  // velocity is handed to it at the next physics step; a kinematic body ignores it.
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  // Moves there during the next physics step: a kinematic body travels (pushing dynamic ones
  // on its way), a dynamic one is placed. Without physics the transform moves at once.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  ~Rigidbody() override;
  void reflect(FieldIO& io) override;
  void awake() override;
  void onDestroy() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* physics() const;
  PhysicsSystem* system_ = nullptr;  // the system whose colliders refer to it (while any do)
  int boundColliders_ = 0;
  Collider* primary_ = nullptr;  // the simulated collider, chosen by the system
  bool primaryDirty_ = true;
  bool moveQueued_ = false;
  std::optional<glm::vec3> pendingVelocity_;
  std::optional<glm::vec3> pendingPosition_;
  std::optional<glm::quat> pendingRotation_;
};

}  // namespace engine
