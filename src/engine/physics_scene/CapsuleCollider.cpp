/*
 * Passes the capsule's unscaled radius, total height and centre to the physics system, which
 * applies the object's scale later.
 */
#include "engine/physics_scene/CapsuleCollider.h"

#include "engine/core/Reflect.h"
#include "engine/physics_scene/detail/ShapeScaling.h"

namespace engine {

physics::ColliderShape CapsuleCollider::localShape() const {
  return physics::ColliderShape::capsule(radius, height, center);
}

// Must cover every field localShape passes on; one left out could change without the body being
// reshaped.
bool CapsuleCollider::hasShape(const physics::ColliderShape& s) const {
  return s.type == physics::ShapeType::Capsule && detail::same(s.radius, radius) &&
         detail::same(s.height, height) && detail::same(s.center, center);
}

void CapsuleCollider::reflect(FieldIO& io) {
  Collider::reflect(io);
  field(io, "radius", radius);
  field(io, "height", height);
}

}  // namespace engine
