/*
 * Builds the camera's rotation, view and projection matrices for the left-handed, +Z-forward
 * world.
 */
#include "engine/render/RenderFrame.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

glm::quat CameraView::lookRotation(const glm::vec3& eye, const glm::vec3& target,
                                   const glm::vec3& worldUp) {
  glm::vec3 f = target - eye;
  if (glm::dot(f, f) < 1e-12f) return glm::quat(1, 0, 0, 0);
  f = glm::normalize(f);
  glm::vec3 r = glm::cross(worldUp, f);
  // With the default up, looking straight up or down makes the cross product vanish; world +X then
  // serves as right, still perpendicular to f.
  if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

glm::mat4 CameraView::viewMatrix() const {
  const glm::mat4 world =
      glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(glm::normalize(rotation));
  return glm::inverse(world);
}

glm::mat4 CameraView::projectionMatrix(float aspect) const {
  // NO keeps depth in -1..1, OpenGL's clip range.
  return glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, nearPlane, farPlane);
}

}  // namespace engine::render
