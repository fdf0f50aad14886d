#pragma once
#include <array>

#include "camera/TargetCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The scene's camera director: which virtual camera is live, and the camera shakes.
// Scene-local singleton, the most recently created one wins.
//
// This holds what the hero calls today: the live camera, the jump switch, the princess
// meeting switch and the fixed shakes with their linear fade. The virtual camera rigs, the
// brain's blend list, the channels and the endgame sequences come with the camera work itself.
class CamerasController : public engine::Component {
 public:
  static CamerasController* Instance() { return instance_.get(); }

  engine::Ref<engine::GameObject> mainCamera;

  TARGET_CAMERA CurrentCamera() const { return currentCamera_; }

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void start() override;
  void update() override;

  void SwitchCamera(TARGET_CAMERA target) { currentCamera_ = target; }
  void OnStartJumping(float _risingTime, float _fallingTime);
  void OnStartMeetingPrincess() { SwitchCamera(TARGET_CAMERA::MEETING_PRINCESS_CAMERA); }
  // Pushes the normal camera's follow offset (the rigs come with the camera work).
  void OnBrakingBeforeBossArea() {}

  void ShakeMedium();
  void ShakeSmall();
  void ShakeTiny();
  // Only the normal, boss zooming and boss fighting cameras shake; other targets are ignored.
  void ShakeCamera(TARGET_CAMERA _targetCamera, float _intensity, float _frequency,
                   float _duration);
  // The noise amplitude a shakable camera has now (0 for the others).
  float ShakeAmplitude(TARGET_CAMERA camera) const;

 private:
  struct Shake {
    float amplitude = 0.f, frequency = 0.f, originIntensity = 0.f, duration = 0.f, timer = -1.f;
  };
  static int shakeSlot(TARGET_CAMERA c);
  engine::Coroutine JumpSequence(float risingTime);

  static inline engine::Ref<CamerasController> instance_;
  TARGET_CAMERA currentCamera_ = TARGET_CAMERA::INTRO_CAMERA;
  std::array<Shake, 3> shakes_{};
  engine::CoroutineHandle jump_;
};
