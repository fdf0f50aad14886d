#pragma once
#include "engine/physics_scene/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.f};  // full size in the object's local frame

  physics::ColliderShape localShape() const override;
  bool hasShape(const physics::ColliderShape& s) const override;
  void reflect(FieldIO& io) override;
};

}  // namespace engine
