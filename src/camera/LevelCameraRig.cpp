/*
 * Late each frame the camera eases toward a point offset from the target, looks ahead of it, and
 * then takes the camera director's current shake on top. The start step jumps straight to that
 * point, so no glide from the placed position is seen. The desired point needs a target, so both
 * callers test for one first.
 */
#include "camera/LevelCameraRig.h"

#include <algorithm>
#include <cmath>

#include "camera/CamerasController.h"
#include "engine/core/Engine.h"

void LevelCameraRig::reflect(engine::FieldIO& io) {
  engine::field(io, "target", target);
  engine::field(io, "followOffset", followOffset);
  engine::field(io, "lookOffset", lookOffset);
  engine::field(io, "followSharpness", followSharpness);
  engine::field(io, "followX", followX);
  engine::field(io, "lowestFollowHeight", lowestFollowHeight);
}

glm::vec3 LevelCameraRig::desired() const {
  glm::vec3 p = target->position();
  if (!followX) p.x = 0.f;
  p.y = std::max(p.y, lowestFollowHeight);
  return p + followOffset;
}

void LevelCameraRig::start() {
  if (target) transform().setPosition(desired());
}

void LevelCameraRig::lateUpdate() {
  if (!target) return;
  const float dt = engine::Engine::get().time().deltaTime();
  // The share of the gap closed this frame: sharpness 6 at 1/60 s gives 1 - e^-0.1, about 0.095.
  const float k = 1.f - std::exp(-followSharpness * dt);  // frame-rate independent smoothing
  glm::vec3 p = glm::mix(transform().position(), desired(), k);
  transform().setPosition(p);
  glm::vec3 look = target->position();
  look.y = std::max(look.y, lowestFollowHeight);
  look += lookOffset;
  // With the default look offset, a target at x = 2 is looked at as x = 0.6, a slight turn.
  if (!followX) look.x *= 0.3f;
  transform().lookAt(look);
  if (auto* cams = CamerasController::Instance()) {
    const float amp = cams->ShakeAmplitude(cams->CurrentCamera());
    if (amp > 0.f) {
      shakeTime_ += dt;
      const glm::vec3 noise{std::sin(shakeTime_ * 53.f), std::sin(shakeTime_ * 41.f + 1.3f), 0.f};
      transform().setPosition(p + transform().rotation() * noise * (0.05f * amp));
    }
  }
}
