/*
 * Passes velocity and move requests to the physics system and keeps what it cannot take yet in
 * pending fields, which that system, as a friend, also reaches. With no system at all, moves go
 * straight to the transform.
 */
#include "engine/physics_scene/Rigidbody.h"

#include "engine/core/Reflect.h"
#include "engine/physics_scene/PhysicsSystem.h"

namespace engine {

void Rigidbody::reflect(FieldIO& io) {
  field(io, "isKinematic", isKinematic);
  field(io, "useGravity", useGravity);
  field(io, "mass", mass);
  field(io, "freezeRotationX", freezeRotationX);
  field(io, "freezeRotationY", freezeRotationY);
  field(io, "freezeRotationZ", freezeRotationZ);
}

void Rigidbody::awake() {
  if (auto* s = PhysicsSystem::current()) s->rigidbodyAdded(*this);
}

// The system its colliders are bound to, known without a look-up (the hero asks every step).
PhysicsSystem* Rigidbody::physics() const { return system_ ? system_ : PhysicsSystem::current(); }

void Rigidbody::onDestroy() {
  if (system_) system_->rigidbodyDestroyed(*this);
  primary_ = nullptr;
}

Rigidbody::~Rigidbody() {
  // Freed without being destroyed (a staged scene dropped): its object is going too.
  if (system_) system_->rigidbodyDestroyed(*this, false);
}

glm::vec3 Rigidbody::velocity() const {
  // A velocity still waiting wins, so a read straight after setVelocity gives the value just set.
  if (pendingVelocity_) return *pendingVelocity_;
  auto* s = physics();
  return s ? s->velocityOf(*this) : glm::vec3(0.f);
}

void Rigidbody::setVelocity(const glm::vec3& v) {
  if (isKinematic) {
    // Dropped so that an older value cannot reach the body later.
    pendingVelocity_.reset();
    return;
  }
  auto* s = physics();
  if (s && s->setVelocityNow(*this, v)) {
    // Left in place, the older value would hide the new one from velocity().
    pendingVelocity_.reset();
    return;
  }
  pendingVelocity_ = v;
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  auto* s = physics();
  if (!s) {
    transform().setPosition(position);
    return;
  }
  pendingPosition_ = position;
  if (!moveQueued_) s->queueMove(*this);
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  auto* s = physics();
  if (!s) {
    transform().setRotation(rotation);
    return;
  }
  pendingRotation_ = rotation;
  // Position and rotation share one queue entry; a later call only replaces its target.
  if (!moveQueued_) s->queueMove(*this);
}

}  // namespace engine
