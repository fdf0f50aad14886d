/*
 * Describes a sphere in its object's own units and tells whether a given shape still matches the
 * current fields.
 */
#include "engine/physics_scene/SphereCollider.h"

#include "engine/core/Reflect.h"
#include "engine/physics_scene/detail/ShapeScaling.h"

namespace engine {

physics::ColliderShape SphereCollider::localShape() const {
  return physics::ColliderShape::sphere(radius, center);
}

bool SphereCollider::hasShape(const physics::ColliderShape& s) const {
  // The bitwise test counts 0 and -0 as different.
  return s.type == physics::ShapeType::Sphere && detail::same(s.radius, radius) &&
         detail::same(s.center, center);
}

void SphereCollider::reflect(FieldIO& io) {
  Collider::reflect(io);
  field(io, "radius", radius);
}

}  // namespace engine
