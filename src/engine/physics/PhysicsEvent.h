#pragma once

#include "engine/physics/BodyId.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>

namespace engine::physics {

enum class PhysicsEventType { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

struct ContactPoint {
  glm::vec3 position{0.0f};  // halfway between the two surfaces
  glm::vec3 normal{0.0f};    // unit, from body b towards body a
  float separation = 0.0f;   // negative while penetrating
};

// One begin or end of contact between two bodies, gathered during a step.
// Trigger events: `a` is the trigger, `b` the body that entered or left it (when both are
// triggers, either order). Collision events: `a` and `b` in no particular order; only
// CollisionEnter carries contact points. The user values are copied when the event is made, so
// they stay meaningful after a body is removed (its id is then stale).
struct PhysicsEvent {
  static constexpr std::size_t kMaxContacts = 4;

  PhysicsEventType type = PhysicsEventType::TriggerEnter;
  BodyId a;
  BodyId b;
  std::uint64_t userA = 0;
  std::uint64_t userB = 0;
  std::array<ContactPoint, kMaxContacts> contacts{};
  std::uint8_t contactCount = 0;

  std::span<const ContactPoint> contactPoints() const { return {contacts.data(), contactCount}; }
  bool isTriggerEvent() const {
    return type == PhysicsEventType::TriggerEnter || type == PhysicsEventType::TriggerExit;
  }
  bool isEnter() const {
    return type == PhysicsEventType::TriggerEnter || type == PhysicsEventType::CollisionEnter;
  }
};

}  // namespace engine::physics
