#pragma once

#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>

namespace engine::physics::detail {

// One slot of the world's body table. The Bullet body's user pointer points back here.
struct BodyRecord {
  std::uint32_t index = 0;
  std::uint32_t generation = 1;
  bool alive = false;

  BodyKind kind = BodyKind::Static;
  bool trigger = false;
  bool enabled = true;
  bool dormant = false;
  int layer = 0;
  std::uint32_t mask = kAllLayers;
  std::uint64_t userValue = 0;
  std::uint32_t group = 0;
  float mass = 1.0f;
  bool gravity = true;
  FreezeRotation freeze;

  std::unique_ptr<btCollisionShape> childShape;  // the real shape when offset inside a compound
  std::unique_ptr<btCollisionShape> shape;       // what the body uses
  std::unique_ptr<btRigidBody> body;

  // A body that is not simulated sleeps in Bullet unless it was moved or changed in this step
  // or the last one: untouched, it costs a step nothing.
  bool awake = false;
  bool touched = false;      // moved or changed since the last step
  bool boundsStale = false;  // moved since its bounding box was last brought up to date

  BodyId id() const { return {index, generation}; }
  bool isDynamic() const { return kind == BodyKind::Dynamic; }
  // A kinematic trigger pushes nothing, so Bullet is not asked to work out its velocity: it is
  // a static object in Bullet's eyes that we move.
  bool kinematicInBullet() const { return kind == BodyKind::Kinematic && !trigger; }

  // From the real shape: a compound's own estimate would come from its bounding box.
  btVector3 localInertia() const {
    btVector3 inertia(0, 0, 0);
    const btCollisionShape* real = childShape ? childShape.get() : shape.get();
    if (real) real->calculateLocalInertia(mass, inertia);
    return inertia;
  }
};

inline BodyRecord* recordOf(const btCollisionObject* object) {
  return object ? static_cast<BodyRecord*>(object->getUserPointer()) : nullptr;
}

inline bool layerInMask(int layer, std::uint32_t mask) { return ((mask >> layer) & 1u) != 0; }

// Whether two bodies may ever be in contact. Pairs of non-dynamic bodies are only of interest
// when a trigger meets something kinematic; static-static is never tested.
inline bool canTouch(const BodyRecord& a, const BodyRecord& b) {
  if (a.group != 0 && a.group == b.group) return false;  // parts of one body
  if (!layerInMask(b.layer, a.mask) || !layerInMask(a.layer, b.mask)) return false;
  if (a.isDynamic() || b.isDynamic()) return true;
  if (!a.trigger && !b.trigger) return false;
  return a.kind == BodyKind::Kinematic || b.kind == BodyKind::Kinematic;
}

}  // namespace engine::physics::detail
