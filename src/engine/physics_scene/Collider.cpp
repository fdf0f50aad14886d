/*
 * Links a collider component's lifecycle to its body in PhysicsSystem. Enabling binds it,
 * disabling keeps the binding but takes the body out of play, and destruction releases both. The
 * system sets and clears system_, which decides where each call goes.
 */
#include "engine/physics_scene/Collider.h"

#include "engine/core/Reflect.h"
#include "engine/physics_scene/PhysicsSystem.h"
#include "engine/physics_scene/Rigidbody.h"
#include "engine/physics_scene/detail/ShapeScaling.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject().getComponentInParent<Rigidbody>();
}

glm::vec3 Collider::worldCenter() const { return transform().transformPoint(center); }

physics::BodyId Collider::bodyId() const {
  return system_ ? system_->bodyOf(*this) : physics::BodyId{};
}

bool Collider::hasShape(const physics::ColliderShape& s) const {
  return detail::sameShape(localShape(), s);
}

void Collider::reflect(FieldIO& io) {
  field(io, "isTrigger", isTrigger);
  field(io, "center", center);
}

// An existing binding wins over the current engine's system. With neither, the collider stays
// unbound until PhysicsSystem::install finds it.
void Collider::onEnable() {
  if (system_)
    system_->colliderEnabled(*this);
  else if (auto* s = PhysicsSystem::current())
    s->colliderEnabled(*this);
}

void Collider::onDisable() {
  if (system_) system_->colliderDisabled(*this);
}

void Collider::onDestroy() {
  if (system_) system_->colliderDestroyed(*this);
}

// After a normal onDestroy system_ is already null, so the body is not released twice.
Collider::~Collider() {
  // Freed without being destroyed (a staged scene dropped): its body goes with it.
  if (system_) system_->colliderDestroyed(*this);
}

}  // namespace engine
