#include "camera/CamerasController.h"

#include <algorithm>

#include "core/Singletons.h"
#include "engine/core/Engine.h"

void CamerasController::reflect(engine::FieldIO& io) {
  engine::field(io, "mainCamera", mainCamera);
}

void CamerasController::awake() { Runner::Core::RegisterSceneLocal(instance_, *this); }

void CamerasController::start() { SwitchCamera(TARGET_CAMERA::INTRO_CAMERA); }

void CamerasController::OnStartJumping(float risingTime, float fallingTime) {
  SwitchCamera(TARGET_CAMERA::JUMPING_CAMERA);
  jump_ = startCoroutine(JumpSequence(risingTime));
}

engine::Coroutine CamerasController::JumpSequence(float risingTime) {
  co_await engine::WaitForSeconds{risingTime + 0.1f};
  SwitchCamera(TARGET_CAMERA::NORMAL_CAMERA);
}

int CamerasController::shakeSlot(TARGET_CAMERA c) {
  switch (c) {
    case TARGET_CAMERA::NORMAL_CAMERA:
      return 0;
    case TARGET_CAMERA::BOSS_ZOOMING_CAMERA:
      return 1;
    case TARGET_CAMERA::BOSS_FIGHTING_CAMERA:
      return 2;
    default:
      return -1;
  }
}

void CamerasController::ShakeCamera(TARGET_CAMERA target, float intensity, float frequency,
                                    float duration) {
  const int slot = shakeSlot(target);
  if (slot < 0) return;
  auto& s = shakes_[size_t(slot)];
  s.amplitude = intensity;
  s.frequency = frequency;
  s.originIntensity = intensity;
  s.duration = duration;
  s.timer = duration;
}

void CamerasController::ShakeMedium() {
  ShakeCamera(TARGET_CAMERA::NORMAL_CAMERA, 6.f, 5.f, 0.6f);
  ShakeCamera(TARGET_CAMERA::BOSS_FIGHTING_CAMERA, 6.f, 5.f, 0.6f);
}

void CamerasController::ShakeSmall() {
  ShakeCamera(TARGET_CAMERA::NORMAL_CAMERA, 5.f, 5.f, 0.3f);
  ShakeCamera(TARGET_CAMERA::BOSS_FIGHTING_CAMERA, 5.f, 5.f, 0.3f);
}

void CamerasController::ShakeTiny() { ShakeCamera(TARGET_CAMERA::NORMAL_CAMERA, 1.f, 3.f, 0.2f); }

float CamerasController::ShakeAmplitude(TARGET_CAMERA camera) const {
  const int slot = shakeSlot(camera);
  return slot < 0 ? 0.f : shakes_[size_t(slot)].amplitude;
}

void CamerasController::update() {
  const float dt = engine::Engine::get().time().deltaTime();
  for (auto& s : shakes_) {
    if (s.timer < 0.f) continue;
    s.timer -= dt;
    const float f = s.duration > 0.f ? std::clamp(s.timer / s.duration, 0.f, 1.f) : 0.f;
    s.amplitude = s.originIntensity * f;
  }
}
