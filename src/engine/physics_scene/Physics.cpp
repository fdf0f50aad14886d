/*
 * Forwards each static call to the PhysicsSystem of the current engine, looked up afresh every
 * time, so nothing is cached when engines change. Each function handles a missing system itself,
 * with an empty result, a default or a warning.
 */
#include "engine/physics_scene/Physics.h"

#include <spdlog/spdlog.h>

#include "engine/physics_scene/PhysicsSystem.h"

namespace engine {

// On a miss, hit keeps whatever the caller had in it, so read it only after a true result.
bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                      float maxDistance, unsigned layerMask) {
  auto* s = PhysicsSystem::current();
  return s && s->raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      unsigned layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

// The span's size is the limit: an empty one returns 0 without casting.
int Physics::RaycastNonAlloc(const glm::vec3& origin, const glm::vec3& direction,
                             std::span<RaycastHit> hits, float maxDistance, unsigned layerMask) {
  auto* s = PhysicsSystem::current();
  return s ? s->raycastAll(origin, direction, hits, maxDistance, layerMask) : 0;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              unsigned layerMask, bool includeTriggers) {
  auto* s = PhysicsSystem::current();
  return s ? s->overlapSphere(center, radius, layerMask, includeTriggers)
           : std::vector<Collider*>{};
}

glm::vec3 Physics::gravity() {
  auto* s = PhysicsSystem::current();
  return s ? s->world().gravity() : glm::vec3(0.f, -9.81f, 0.f);
}

// The value is not stored for later: a system installed afterwards does not receive it.
void Physics::setGravity(const glm::vec3& g) {
  if (auto* s = PhysicsSystem::current())
    s->world().setGravity(g);
  else
    spdlog::warn("physics: gravity set with no physics installed, ignored");
}

// Pushes transforms into the world without stepping it, so no time passes and no contact events
// are dispatched.
void Physics::SyncTransforms() {
  if (auto* s = PhysicsSystem::current()) s->syncTransforms();
}

}  // namespace engine
