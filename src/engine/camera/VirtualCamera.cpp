/*
 * Computes a camera's pose and lens from its targets. Each evaluation settles the position, then
 * the rotation seen from there, writes both to the object's transform, and adds noise only to the
 * published state. Damping starts from the raw pose of the previous evaluation. Enabling and
 * disabling move the camera in and out of the registry that ranks it.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCameraRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine::camera {

namespace {
// Damping closes all but 1% of a gap in the damping time, whatever the frame rate.
constexpr float kDampingResidual = 4.60517f;  // -ln(0.01)

// The share of a gap to close in dt. With 0.4 s of damping and dt 0.1 it is 1 - exp(-1.151) =
// 0.684, and four such steps leave 1%.
float dampFactor(float dampingTime, float dt) {
  if (dampingTime <= 0.f) return 1.f;
  return 1.f - std::exp(-kDampingResidual * dt / dampingTime);
}
}  // namespace

void VirtualCamera::reflect(FieldIO& io) {
  field(io, "priority", priority);
  field(io, "follow", follow);
  field(io, "lookAt", lookAt);
  field(io, "lens", lens);
  field(io, "body", body);
  field(io, "followSpace", followSpace);
  field(io, "followOffset", followOffset);
  field(io, "followAxes", followAxes);
  field(io, "lowestTargetHeight", lowestTargetHeight);
  field(io, "followDamping", followDamping);
  field(io, "aim", aim);
  field(io, "lookAtOffset", lookAtOffset);
  field(io, "aimDamping", aimDamping);
}

void VirtualCamera::awake() {
  // The noise also links itself in its own awake, so either component may wake first.
  if (auto* n = getComponent<CameraNoise>()) noise_ = n->ref<CameraNoise>();
  rawPosition_ = transform().position();
  rawRotation_ = transform().rotation();
  state_.position = rawPosition_;
  state_.rotation = rawRotation_;
  state_.lens = lens;
}

void VirtualCamera::setNoise(CameraNoise* noise) {
  noise_ = noise ? noise->ref<CameraNoise>() : Ref<CameraNoise>();
}

void VirtualCamera::onEnable() { VirtualCameraRegistry::of(Engine::get()).add(*this); }

void VirtualCamera::onDisable() {
  if (auto* e = Engine::current()) VirtualCameraRegistry::of(*e).remove(*this);
}

glm::vec3 VirtualCamera::bodyPosition(float dt) const {
  const Transform* target = follow.get();
  if (!target || body == CameraBody::DoNothing) return transform().position();
  if (body == CameraBody::HardLockToTarget) return target->position();
  glm::vec3 desired;
  if (followSpace == FollowSpace::Target) {
    desired = target->position() + target->rotation() * followOffset;
  } else {
    glm::vec3 t = target->position();
    t.y = std::max(t.y, lowestTargetHeight);
    // With axes (0, 1, 1), offset (0, 6.5, -9.5) and lowest height -1, a target at (3, -5, 20)
    // gives (0, 5.5, 10.5).
    desired = t * followAxes + followOffset;
  }
  if (!hasPrevious_) return desired;
  glm::vec3 p = rawPosition_;
  for (int i = 0; i < 3; ++i) p[i] += (desired[i] - p[i]) * dampFactor(followDamping[i], dt);
  return p;
}

glm::quat VirtualCamera::aimRotation(const glm::vec3& position, float dt) const {
  if (aim == CameraAim::SameAsFollowTarget && follow) return follow->rotation();
  const Transform* target = lookAt.get();
  if (aim != CameraAim::Composer || !target) return transform().rotation();
  const glm::quat desired =
      lookRotation(position, target->position() + lookAtOffset, transform().rotation());
  if (!hasPrevious_) return desired;
  return glm::slerp(rawRotation_, desired, dampFactor(aimDamping, dt));
}

void VirtualCamera::evaluate(float dt) {
  rawPosition_ = bodyPosition(dt);
  // Aims from the position just computed, not the transform's older one. hasPrevious_ is set after
  // both calls because both read it to decide whether to snap.
  rawRotation_ = aimRotation(rawPosition_, dt);
  hasPrevious_ = true;
  // The object carries the pose without noise, so the next evaluation starts from it.
  transform().setPosition(rawPosition_);
  transform().setRotation(rawRotation_);
  state_.position = rawPosition_;
  state_.rotation = rawRotation_;
  state_.lens = lens;
  if (auto* n = noise_.get(); n && n->enabled()) {
    n->advance(dt);
    state_.position += rawRotation_ * n->positionOffset();
    // Multiplying on the right turns the camera about its own axes.
    state_.rotation = rawRotation_ * glm::quat(glm::radians(n->rotationOffset()));
  }
}

}  // namespace engine::camera
