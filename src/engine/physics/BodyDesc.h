#pragma once

#include "engine/physics/ColliderShape.h"
#include "engine/physics/Pose.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine::physics {

enum class BodyKind {
  Static,     // never moves by itself; may be moved from outside with setPose
  Dynamic,    // simulated rigid body
  Kinematic,  // moved from outside; pushes dynamic bodies, is not pushed
};

inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

// Axes whose rotation the solver must not change (the body can still be rotated with setPose).
struct FreezeRotation {
  bool x = false;
  bool y = false;
  bool z = false;
  friend constexpr bool operator==(FreezeRotation, FreezeRotation) = default;
};

// Everything needed to create a body.
struct BodyDesc {
  ColliderShape shape;
  BodyKind kind = BodyKind::Static;
  bool trigger = false;  // overlap volume: reports enter/exit, no collision response
  bool enabled = true;   // a disabled body is out of the simulation and of every query
  // A dormant body is filed in the world (where the broadphase finds its neighbours) but meets
  // nothing and no query sees it until activateDormant: a scene being loaded in the background.
  bool dormant = false;
  int layer = 0;                             // 0..31
  std::uint32_t collisionMask = kAllLayers;  // layers this body touches (both sides must agree)
  std::uint64_t userValue = 0;               // opaque value handed back in events and hits
  std::uint32_t collisionGroup = 0;          // bodies sharing a non-zero group never touch

  Pose pose;
  glm::vec3 linearVelocity{0.0f};  // Dynamic only
  float mass = 1.0f;               // Dynamic only
  bool gravity = true;             // Dynamic only: world gravity applies
  FreezeRotation freezeRotation;   // Dynamic only
  float friction = 0.5f;
  float restitution = 0.0f;
};

}  // namespace engine::physics
