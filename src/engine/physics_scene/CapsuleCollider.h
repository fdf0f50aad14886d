#pragma once
#include "engine/physics_scene/Collider.h"

namespace engine {

// Along the object's local Y. The radius scales with the larger of X and Z, the height with Y;
// a height below two radii makes a sphere.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.f;  // total, caps included

  physics::ColliderShape localShape() const override;
  bool hasShape(const physics::ColliderShape& s) const override;
  void reflect(FieldIO& io) override;
};

}  // namespace engine
