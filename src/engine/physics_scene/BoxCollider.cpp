/*
 * Describes a box collider to the physics system, halving the full size into half extents: size 2
 * becomes 1.
 */
#include "engine/physics_scene/BoxCollider.h"

#include "engine/core/Reflect.h"
#include "engine/physics_scene/detail/ShapeScaling.h"

namespace engine {

physics::ColliderShape BoxCollider::localShape() const {
  return physics::ColliderShape::box(size * 0.5f, center);
}

// Compares fields directly, with the same halving as localShape, or an unchanged box would look
// reshaped.
bool BoxCollider::hasShape(const physics::ColliderShape& s) const {
  return s.type == physics::ShapeType::Box && detail::same(s.halfExtents, size * 0.5f) &&
         detail::same(s.center, center);
}

void BoxCollider::reflect(FieldIO& io) {
  Collider::reflect(io);
  field(io, "size", size);
}

}  // namespace engine
