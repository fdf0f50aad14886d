/*
 * Pure functions over camera values: one mixes two poses with their lenses, the other turns a pair
 * of points into a rotation.
 */
#include "engine/camera/CameraState.h"

namespace engine::camera {

void LensSettings::reflect(FieldIO& io) {
  field(io, "fieldOfView", fieldOfView);
  field(io, "nearClipPlane", nearClipPlane);
  field(io, "farClipPlane", farClipPlane);
}

CameraState blendStates(const CameraState& a, const CameraState& b, float t) {
  // Returning an end state here also clamps t, so 1.2 gives b rather than a pose beyond it.
  if (t <= 0.f) return a;
  if (t >= 1.f) return b;
  CameraState s;
  s.position = glm::mix(a.position, b.position, t);
  s.rotation = glm::slerp(a.rotation, b.rotation, t);  // glm takes the short way round
  s.lens.fieldOfView = glm::mix(a.lens.fieldOfView, b.lens.fieldOfView, t);
  s.lens.nearClipPlane = glm::mix(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
  s.lens.farClipPlane = glm::mix(a.lens.farClipPlane, b.lens.farClipPlane, t);
  return s;
}

glm::quat lookRotation(const glm::vec3& eye, const glm::vec3& target, const glm::quat& fallback) {
  glm::vec3 f = target - eye;
  if (glm::length(f) < 1e-6f) return fallback;
  f = glm::normalize(f);
  // Forward is +Z: for f = (0, 0, 1) this gives r = (1, 0, 0).
  glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), f);
  if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);  // straight up or down
  r = glm::normalize(r);
  // Unit length already, as f and r are perpendicular unit vectors.
  const glm::vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace engine::camera
