#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Reflect.h"

namespace engine::camera {

// The lens a virtual camera gives the main camera while it is live.
struct LensSettings {
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  void reflect(FieldIO& io);
};

// Where a camera is, where it looks and through which lens: what a virtual camera produces and
// what the brain hands the main camera, blended.
struct CameraState {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  LensSettings lens;
};

// From a at 0 to b at 1: positions and lenses straight, rotations along the shortest arc.
CameraState blendStates(const CameraState& a, const CameraState& b, float t);

// The rotation looking from `eye` towards `target` with +Y up (as Transform::lookAt turns);
// `fallback` when the two points coincide.
glm::quat lookRotation(const glm::vec3& eye, const glm::vec3& target, const glm::quat& fallback);

}  // namespace engine::camera
