#pragma once
#include "engine/physics_scene/Collider.h"

namespace engine {

// A non-uniform scale makes the sphere as large as the largest axis.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  physics::ColliderShape localShape() const override;
  bool hasShape(const physics::ColliderShape& s) const override;
  void reflect(FieldIO& io) override;
};

}  // namespace engine
