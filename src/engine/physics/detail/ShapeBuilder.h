#pragma once

#include "engine/physics/ColliderShape.h"

#include <btBulletCollisionCommon.h>
#include <memory>

namespace engine::physics::detail {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> child;  // set when the shape is offset from the body origin
  std::unique_ptr<btCollisionShape> shape;  // the one to give the body
};

// Sanitises sizes (non-finite or tiny ones become a small minimum) and makes the Bullet shape.
BuiltShape buildShape(const ColliderShape& desc);

}  // namespace engine::physics::detail
