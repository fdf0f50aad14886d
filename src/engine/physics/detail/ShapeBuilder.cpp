/*
 * Turns a collider description into Bullet shapes in two steps: makeConvex builds the primitive
 * centred on its own origin, then buildShape wraps it in a one-child compound if the centre is
 * offset. The result owns both objects, and the caller must keep them alive while a body uses the
 * shape.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include "engine/physics/detail/BulletConvert.h"

#include <algorithm>
#include <cmath>

namespace engine::physics::detail {
namespace {

constexpr float kMinSize = 1e-3f;
constexpr float kDefaultBoxMargin = 0.04f;

// The finite test comes first because std::max alone would let infinity through.
float sanitize(float size) { return std::isfinite(size) ? std::max(size, kMinSize) : kMinSize; }

std::unique_ptr<btCollisionShape> makeConvex(const ColliderShape& desc) {
  switch (desc.type) {
    case ShapeType::Sphere:
      return std::make_unique<btSphereShape>(sanitize(desc.radius));
    case ShapeType::Capsule: {
      const float radius = sanitize(desc.radius);
      // Our height counts the caps; Bullet's is the straight part between them.
      const float straight = std::max(0.0f, sanitize(desc.height) - 2.0f * radius);
      // Radius 0.5 and height 2 give a straight part of 1; height 0.6 would give -0.4, so it
      // clamps to 0 and leaves a sphere.
      return std::make_unique<btCapsuleShape>(radius, straight);
    }
    case ShapeType::Box:
    default: {
      const btVector3 half(sanitize(desc.halfExtents.x), sanitize(desc.halfExtents.y),
                           sanitize(desc.halfExtents.z));
      auto box = std::make_unique<btBoxShape>(half);
      // The margin lies inside the given extents; thin boxes need a thinner one.
      const float smallest = half[half.minAxis()];
      // A half extent of 0.05 gets margin 0.025; from 0.08 up the default 0.04 applies.
      box->setMargin(std::min(kDefaultBoxMargin, 0.5f * smallest));
      return box;
    }
  }
}

}  // namespace

BuiltShape buildShape(const ColliderShape& desc) {
  BuiltShape built;
  auto convex = makeConvex(desc);
  const glm::vec3 center = isFinite(desc.center) ? desc.center : glm::vec3{0.0f};
  if (center == glm::vec3{0.0f}) {
    built.shape = std::move(convex);
    return built;
  }
  auto compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false, 1);
  btTransform local;
  local.setIdentity();
  local.setOrigin(toBt(center));
  compound->addChildShape(local, convex.get());
  // The compound only points at its child and never deletes it, so the child needs an owner here.
  built.child = std::move(convex);
  built.shape = std::move(compound);
  return built;
}

}  // namespace engine::physics::detail
