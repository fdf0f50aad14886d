#pragma once
#include <array>
#include <memory>
#include <vector>

#include "camera/TargetCamera.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"
#include "engine/feedback/CameraShaker.h"
#include "engine/render_scene/Camera.h"

class GameEvent;
class IEndgameCameraTargets;

// The scene's camera director: owns the level's eleven virtual cameras, decides which one is
// live (the main camera's brain blends between them by the scene's blend list) and shakes three
// of them. Scene-local singleton, the most recently created one wins.
//
// At its first frame it finds the brain on `mainCamera`, points the cameras at the hero and the
// endgame's places, keeps the brain's blend list (the first entry must be the normal-to-jumping
// blend, the second the way back) and shows the intro camera. Tap to play shows the running
// view; the endgame trigger starts the boss zoom; the hero, the endgame director, the boss, the
// shell and the shop call the operations below. Missing cameras or places skip their step.
class CamerasController : public engine::Component, public engine::feedback::ICameraShaker {
 public:
  using VirtualCamera = engine::camera::VirtualCamera;
  static CamerasController* Instance();

  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<VirtualCamera> introCamera, normalCamera, jumpingCamera, bossZoomingCamera,
      bossFightingCamera, kickingBossShellCamera, bossShellFollowingCamera, elevatorCamera,
      meetingPrincessCamera, highStrikerCamera, endgameLosingCamera;
  std::shared_ptr<GameEvent> onTapToPlayEvent, onEndgameTriggered, shakeNormalCamera;
  float bossRoarShakingIntensity = 3.f, bossRoarShakingFrequency = 3.f,
        bossRoarShakingDuration = 1.5f;
  float bossLandingShakingIntensity = 6.f, bossLandingShakingFrequency = 5.f,
        bossLandingShakingDuration = 0.6f;
  float testingNormalCamIntensity = 3.f, testingNormalCamFrequency = 3.f,
        testingNormalCamDuration = 0.5f;

  TARGET_CAMERA CurrentCamera() const { return currentCamera_; }
  // The brain on the main camera and its custom blend list (none before the first frame).
  engine::camera::CameraBrain* CameraBrain() const { return brain_.get(); }
  std::vector<engine::camera::CameraBlendEntry>* CameraBlends() const;
  // The eleven cameras in TARGET_CAMERA order (built at the first frame).
  const std::vector<engine::Ref<VirtualCamera>>& cachedCamerasList() const { return cameras_; }
  VirtualCamera* Camera(TARGET_CAMERA target) const;

  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

  // The target becomes live (priority 1000, the only one enabled); the others drop to 1.
  void SwitchCamera(TARGET_CAMERA target);

  // The hero's jump: the jumping view for the rise, blends timed to the jump.
  void OnStartJumping(float _risingTime, float _fallingTime);
  // The braking trigger: the running view draws back a little (follow offset z + 0.1).
  void OnBrakingBeforeBossArea();
  void OnEndgameLosing();
  // After the boss's death in the high-striker finale: the running view, then the striker.
  void OnPrePlayHighStriker();
  // The brain moves after all other movement from now on; the elevator view.
  void OnElevatingToMeetPrincess();
  void OnStartMeetingPrincess();
  void OnPreKickingBossShell();
  void OnStartFollowingBossShell();

  void ShakeMedium();
  void ShakeSmall();
  void ShakeTiny();
  void ShakeCameraBossRoaring();
  void ShakeCameraBossLanded();
  // Only the normal, boss zooming and boss fighting cameras shake; other targets are ignored.
  // A new shake of a camera replaces its running one; each fades out linearly.
  void ShakeCamera(TARGET_CAMERA _targetCamera, float _intensity, float _frequency,
                   float _duration);
  // The noise amplitude a shakable camera's shake gives it now (0 for the others).
  float ShakeAmplitude(TARGET_CAMERA camera) const;
  // Feedback sequences' shakes: the camera by its TARGET_CAMERA name, the normal one when empty.
  void shake(const engine::feedback::CameraShake& request) override;

 private:
  struct Shake {
    engine::Ref<engine::camera::CameraNoise> noise;
    float originIntensity = 0.f, duration = 0.f, timer = 0.f, amplitude = 0.f;
  };
  static int shakeSlot(TARGET_CAMERA c);
  IEndgameCameraTargets* endgame() const;
  engine::Ref<VirtualCamera>& field(TARGET_CAMERA target);
  void pointCameras();
  void OnTapToPlay();
  void OnEndgameTriggered();
  void OnShakeNormalCameraTesting();
  void shiftNormalFollowOffsetZ(float by);
  engine::Coroutine JumpSequence(float risingTime);
  engine::Coroutine BossZoomSequence();
  engine::Coroutine HighStrikerSequence();

  TARGET_CAMERA currentCamera_ = TARGET_CAMERA::INTRO_CAMERA;
  engine::Ref<engine::camera::CameraBrain> brain_;
  std::vector<engine::Ref<VirtualCamera>> cameras_;
  std::array<Shake, 3> shakes_{};
};
