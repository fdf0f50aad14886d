#pragma once
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/physics_scene/RaycastHit.h"

namespace engine {

class Collider;

// Static access to the current engine's PhysicsSystem. Without one, queries find nothing and
// gravity reads as the default.
//
// Queries see enabled colliders as of the last physics step (plus colliders enabled since);
// call SyncTransforms first to see colliders moved since. A maxDistance beyond 100000 (or
// infinite) is taken as 100000.
class Physics {
 public:
  // The nearest hit, triggers excluded.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, unsigned layerMask = 0xFFFFFFFFu);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      unsigned layerMask = 0xFFFFFFFFu);
  // Up to hits.size() hits, nearest first, triggers excluded; returns how many were written.
  static int RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction,
                             std::span<RaycastHit> hits, float maxDistance,
                             unsigned layerMask = 0xFFFFFFFFu);
  // Colliders whose shape intersects the sphere.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              unsigned layerMask = 0xFFFFFFFFu,
                                              bool includeTriggers = true);
  static glm::vec3 gravity();
  static void setGravity(const glm::vec3& g);
  static void SyncTransforms();
};

}  // namespace engine
