/*
 * Builds body descriptions and steps a physics world for the tests that include it. The builders
 * return plain descriptions, which a test can still adjust before adding them to a world.
 */
#pragma once

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

namespace physics_test {

using namespace engine::physics;

inline constexpr float kStep = 0.02f;

// half holds half extents: a centre at y = -0.5 with half height 0.5 puts the top at y = 0.
inline BodyDesc staticBox(const glm::vec3& center, const glm::vec3& half, std::uint64_t user = 0) {
  BodyDesc d;
  d.shape = ColliderShape::box(half);
  d.kind = BodyKind::Static;
  d.pose.position = center;
  d.userValue = user;
  return d;
}

inline BodyDesc triggerBox(const glm::vec3& center, const glm::vec3& half, std::uint64_t user = 0) {
  BodyDesc d = staticBox(center, half, user);
  d.trigger = true;
  return d;
}

inline BodyDesc movingBody(BodyKind kind, const ColliderShape& shape, const glm::vec3& at,
                           std::uint64_t user = 0) {
  BodyDesc d;
  d.shape = shape;
  d.kind = kind;
  d.pose.position = at;
  // Gravity is off, so a body moves just as the test tells it to; tests that need falling switch
  // it on.
  d.gravity = false;
  d.userValue = user;
  return d;
}

inline std::size_t countType(const std::vector<PhysicsEvent>& events, PhysicsEventType type) {
  return static_cast<std::size_t>(std::count_if(
      events.begin(), events.end(), [&](const PhysicsEvent& e) { return e.type == type; }));
}

// Steps the world n times and keeps every event, in order.
inline std::vector<PhysicsEvent> stepAndCollect(PhysicsWorld& world, int steps) {
  std::vector<PhysicsEvent> all;
  for (int i = 0; i < steps; ++i) {
    world.step(kStep);
    // Taken after each step, which keeps events in step order.
    auto events = world.takeEvents();
    all.insert(all.end(), events.begin(), events.end());
  }
  return all;
}

}  // namespace physics_test
