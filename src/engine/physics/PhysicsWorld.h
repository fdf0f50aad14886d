#pragma once

#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsEvent.h"
#include "engine/physics/Pose.h"
#include "engine/physics/QueryHit.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine::physics {

// A rigid-body world addressed through BodyId handles; knows nothing of scene objects.
//
// Per fixed step the owner pushes the transforms of moved bodies (setPose), calls step(dt),
// reads dynamic bodies back (pose) and drains takeEvents(). Nothing calls out of the world
// during a step, so game code may add, remove and change bodies while handling the events.
//
// Contact rules:
// - A pair is considered only when each body's collisionMask contains the other's layer.
// - Two non-dynamic bodies never touch, except a trigger with a kinematic body (or a kinematic
//   trigger with a static body). Static against static is never tested.
// - A trigger overlaps a body only when their shapes really intersect (contact points, not
//   bounding boxes). Enter and exit are each reported once.
// - Events describe the positions the step started from (pushed transforms and dynamic bodies
//   before integration). Within one step, exits are listed before enters, so leaving one zone
//   for an adjacent one reads "exit old, enter new".
//
// Removing or disabling a body ends its contacts at once: the exits are queued right then and
// handed out by the next takeEvents(), and are never reported again by a later step. The one
// exception is the trigger itself going away: a disabled or removed trigger forgets what it held
// without reporting exits (as common engines do: the volume is gone, nothing left it).
//
// A body that is not simulated costs a step nothing while it is left alone: it sleeps, and is
// woken for the step it is moved or changed in and the one after. A moved body's bounding box
// is brought up to date by the step, or by the first query before it.
//
// Every operation on an invalid (null or stale) id does nothing and reads as a default value.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(const glm::vec3& gravity = glm::vec3{0.0f, -9.81f, 0.0f});
  ~PhysicsWorld();
  PhysicsWorld(PhysicsWorld&&) noexcept;
  PhysicsWorld& operator=(PhysicsWorld&&) noexcept;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void setGravity(const glm::vec3& gravity);
  glm::vec3 gravity() const;

  // --- bodies
  BodyId addBody(const BodyDesc& desc);
  bool removeBody(BodyId id);  // false if the id was not valid
  bool isValid(BodyId id) const;
  std::size_t bodyCount() const;

  void setEnabled(BodyId id, bool enabled);
  bool isEnabled(BodyId id) const;
  // Brings a body made dormant into play: from the next step it meets what it overlaps.
  void activateDormant(BodyId id);
  bool isDormant(BodyId id) const;

  void setKind(BodyId id, BodyKind kind);
  std::optional<BodyKind> kind(BodyId id) const;

  void setShape(BodyId id, const ColliderShape& shape);
  void setTrigger(BodyId id, bool trigger);
  bool isTrigger(BodyId id) const;

  void setLayer(BodyId id, int layer);  // 0..31, others are refused
  int layer(BodyId id) const;
  void setCollisionMask(BodyId id, std::uint32_t mask);
  // Bodies sharing a non-zero group never touch (the colliders of one rigid body).
  void setCollisionGroup(BodyId id, std::uint32_t group);
  std::uint32_t collisionGroup(BodyId id) const;
  std::uint32_t collisionMask(BodyId id) const;

  void setUserValue(BodyId id, std::uint64_t value);
  std::uint64_t userValue(BodyId id) const;

  // Places the body. Dynamic and static bodies jump there. A kinematic body moves there during
  // the next step, pushing dynamic bodies on the way, unless `teleport` is set.
  void setPose(BodyId id, const Pose& pose, bool teleport = false);
  Pose pose(BodyId id) const;

  // Velocities of dynamic bodies (a kinematic body's velocity follows its pushed poses; a
  // kinematic trigger pushes nothing and reads zero).
  void setLinearVelocity(BodyId id, const glm::vec3& velocity);
  glm::vec3 linearVelocity(BodyId id) const;
  void setAngularVelocity(BodyId id, const glm::vec3& velocity);
  glm::vec3 angularVelocity(BodyId id) const;

  void setGravityEnabled(BodyId id, bool enabled);
  bool gravityEnabled(BodyId id) const;
  void setMass(BodyId id, float mass);  // > 0
  float mass(BodyId id) const;
  void setFreezeRotation(BodyId id, FreezeRotation freeze);
  FreezeRotation freezeRotation(BodyId id) const;

  // --- simulation
  // One fixed step of dt seconds (the engine uses 0.02). Non-positive or non-finite dt is refused.
  void step(float dt);
  // Events gathered since the last call, in the order they happened.
  std::vector<PhysicsEvent> takeEvents();
  // The same into a list of the caller's, which is emptied first (no allocation once warm).
  void takeEvents(std::vector<PhysicsEvent>& out);

  // --- queries (enabled bodies only)
  // Hits along the ray, nearest first, at most maxHits, one per body. The direction need not be
  // unit length. Bodies whose layer is not in layerMask are skipped; triggers unless asked for.
  std::vector<RayHit> raycast(const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance, std::uint32_t layerMask, std::size_t maxHits,
                              bool includeTriggers = false) const;
  // Same, into a caller's buffer (no allocation once warm); returns the number of hits written.
  std::size_t raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, std::span<RayHit> hits,
                      bool includeTriggers = false) const;

  // Bodies whose shape intersects the sphere, in id order.
  std::vector<OverlapHit> overlapSphere(const glm::vec3& center, float radius,
                                        std::uint32_t layerMask,
                                        bool includeTriggers = false) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
