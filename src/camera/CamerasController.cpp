/*
 * Chooses which virtual camera is live as a run moves from intro to endgame, and shakes some of
 * them on request. Start finds the camera brain, aims the cameras at their targets and builds a
 * list in enum order; after that, events and direct calls go through SwitchCamera, with coroutines
 * timing the longer sequences. Shakes are kept per slot and faded by update, separately from
 * switching. The hero, the endgame targets and the scenario are reached as peers, and the code
 * copes with each being absent.
 */
#include "camera/CamerasController.h"

#include <algorithm>

#include "camera/EndgameCameraTargets.h"
#include "core/Singletons.h"
#include "engine/camera/AnimatedCameraRig.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Peers.h"
#include "engine/feedback/FeedbackServices.h"
#include "engine/render_scene/Camera.h"
#include "engine/tween/scene/SceneTweens.h"
#include "flow/GameMasterLinks.h"
#include "messaging/GameEvent.h"

using engine::camera::VirtualCamera;

void CamerasController::reflect(engine::FieldIO& io) {
  engine::field(io, "mainCamera", mainCamera);
  engine::field(io, "introCamera", introCamera);
  engine::field(io, "normalCamera", normalCamera);
  engine::field(io, "jumpingCamera", jumpingCamera);
  engine::field(io, "bossZoomingCamera", bossZoomingCamera);
  engine::field(io, "bossFightingCamera", bossFightingCamera);
  engine::field(io, "kickingBossShellCamera", kickingBossShellCamera);
  engine::field(io, "bossShellFollowingCamera", bossShellFollowingCamera);
  engine::field(io, "elevatorCamera", elevatorCamera);
  engine::field(io, "meetingPrincessCamera", meetingPrincessCamera);
  engine::field(io, "highStrikerCamera", highStrikerCamera);
  engine::field(io, "endgameLosingCamera", endgameLosingCamera);
  engine::field(io, "onTapToPlayEvent", onTapToPlayEvent);
  engine::field(io, "onEndgameTriggered", onEndgameTriggered);
  engine::field(io, "shakeNormalCamera", shakeNormalCamera);
  engine::field(io, "bossRoarShakingIntensity", bossRoarShakingIntensity);
  engine::field(io, "bossRoarShakingFrequency", bossRoarShakingFrequency);
  engine::field(io, "bossRoarShakingDuration", bossRoarShakingDuration);
  engine::field(io, "bossLandingShakingIntensity", bossLandingShakingIntensity);
  engine::field(io, "bossLandingShakingFrequency", bossLandingShakingFrequency);
  engine::field(io, "bossLandingShakingDuration", bossLandingShakingDuration);
  engine::field(io, "testingNormalCamIntensity", testingNormalCamIntensity);
  engine::field(io, "testingNormalCamFrequency", testingNormalCamFrequency);
  engine::field(io, "testingNormalCamDuration", testingNormalCamDuration);
}

CamerasController* CamerasController::Instance() {
  return Runner::Core::SceneLocalInstance<CamerasController>();
}

void CamerasController::awake() {
  Runner::Core::RegisterSceneLocal(*this);
  // Feedback sequences reach shake() through this pointer, which needs the component to have a
  // shared owner already.
  engine::feedback::FeedbackServices::setCameraShaker(
      std::static_pointer_cast<CamerasController>(shared_from_this()));
}

void CamerasController::onEnable() {
  if (onTapToPlayEvent) onTapToPlayEvent->AddListener(this, &CamerasController::OnTapToPlay);
  if (onEndgameTriggered)
    onEndgameTriggered->AddListener(this, &CamerasController::OnEndgameTriggered);
  if (shakeNormalCamera)
    shakeNormalCamera->AddListener(this, &CamerasController::OnShakeNormalCameraTesting);
}

// Mirrors onEnable listener for listener. An event added there must be removed here, or a disabled
// controller would keep switching cameras.
void CamerasController::onDisable() {
  if (onTapToPlayEvent) onTapToPlayEvent->RemoveListener(this, &CamerasController::OnTapToPlay);
  if (onEndgameTriggered)
    onEndgameTriggered->RemoveListener(this, &CamerasController::OnEndgameTriggered);
  if (shakeNormalCamera)
    shakeNormalCamera->RemoveListener(this, &CamerasController::OnShakeNormalCameraTesting);
}

IEndgameCameraTargets* CamerasController::endgame() const {
  // Looked up on every call and null when no such peer exists, so callers test the result.
  return engine::findPeer<IEndgameCameraTargets>(*this).get();
}

engine::Ref<VirtualCamera>& CamerasController::field(TARGET_CAMERA target) {
  switch (target) {
    case TARGET_CAMERA::INTRO_CAMERA:
      return introCamera;
    case TARGET_CAMERA::NORMAL_CAMERA:
      return normalCamera;
    case TARGET_CAMERA::JUMPING_CAMERA:
      return jumpingCamera;
    case TARGET_CAMERA::BOSS_ZOOMING_CAMERA:
      return bossZoomingCamera;
    case TARGET_CAMERA::BOSS_FIGHTING_CAMERA:
      return bossFightingCamera;
    case TARGET_CAMERA::KICKING_BOSS_SHELL_CAMERA:
      return kickingBossShellCamera;
    case TARGET_CAMERA::BOSS_SHELL_FOLLOWING_CAMERA:
      return bossShellFollowingCamera;
    case TARGET_CAMERA::ELEVATOR_CAMERA:
      return elevatorCamera;
    case TARGET_CAMERA::MEETING_PRINCESS_CAMERA:
      return meetingPrincessCamera;
    case TARGET_CAMERA::HIGH_STRIKER_CAMERA:
      return highStrikerCamera;
    case TARGET_CAMERA::ENDGAME_LOSING_CAMERA:
      // The losing camera also serves as the result for a value outside the enum, so every path
      // returns a valid reference.
      break;
  }
  return endgameLosingCamera;
}

VirtualCamera* CamerasController::Camera(TARGET_CAMERA target) const {
  // The const_cast lets this share the switch in field(); nothing is modified. The result is null
  // when the slot has no camera.
  return const_cast<CamerasController*>(this)->field(target).get();
}

std::vector<engine::camera::CameraBlendEntry>* CamerasController::CameraBlends() const {
  auto* b = brain_.get();
  // Points into the brain's own list, so edits take effect there directly. Null until start has
  // found a brain on the main camera.
  return b ? &b->customBlends : nullptr;
}

void CamerasController::pointCameras() {
  auto follow = [](VirtualCamera* cam, engine::Transform* target) {
    // A missing camera or target leaves the follow setting from the scene as it was.
    if (cam && target) cam->follow = target->gameObject().transformRef();
  };
  // The hero is the peer the state machine reaches; the cameras only follow its transform.
  auto* player = engine::findPeer<IGameMasterPlayer>(*this).owner();
  engine::Transform* hero = player ? &player->transform() : nullptr;
  for (auto* cam :
       {normalCamera.get(), jumpingCamera.get(), elevatorCamera.get(), meetingPrincessCamera.get()})
    follow(cam, hero);
  auto* targets = endgame();
  // Without endgame targets only the hero cameras are aimed; the boss and high striker cameras
  // keep what the scene gave them.
  if (!targets) return;
  follow(bossZoomingCamera.get(), targets->BossContainerTransform());
  follow(bossFightingCamera.get(), targets->BossStandPos());
  follow(endgameLosingCamera.get(), targets->BossStandPos());
  follow(highStrikerCamera.get(), targets->HighStrikerFollower());
  // The kicking camera both follows and looks at the rig's camera point, so it needs the rig and
  // the camera together.
  if (auto* rig = targets->KickingBossShellCamera(); rig && kickingBossShellCamera) {
    follow(kickingBossShellCamera.get(), &rig->CameraPoint());
    kickingBossShellCamera->lookAt = rig->CameraPoint().gameObject().transformRef();
  }
}

void CamerasController::start() {
  if (auto* cam = mainCamera.get())
    if (auto* b = cam->getComponent<engine::camera::CameraBrain>())
      brain_ = b->ref<engine::camera::CameraBrain>();
  pointCameras();
  // These must be the same three cameras that shakeSlot knows: for any other, the slot of -1 would
  // turn into a huge index. A camera without noise leaves its slot's reference unset.
  for (TARGET_CAMERA t : {TARGET_CAMERA::NORMAL_CAMERA, TARGET_CAMERA::BOSS_ZOOMING_CAMERA,
                          TARGET_CAMERA::BOSS_FIGHTING_CAMERA})
    if (auto* cam = Camera(t); cam && cam->noise())
      shakes_[size_t(shakeSlot(t))].noise = cam->noise()->ref<engine::camera::CameraNoise>();
  cameras_.clear();
  // Keeps each camera at the index of its enum value, empty slots included, because SwitchCamera
  // compares the two. The loop ends at ENDGAME_LOSING_CAMERA, so that must remain the last
  // enumerator.
  for (int i = 0; i <= int(TARGET_CAMERA::ENDGAME_LOSING_CAMERA); ++i)
    cameras_.push_back(field(TARGET_CAMERA(i)));
  // Must follow the filling of cameras_, since SwitchCamera changes only cameras in that list.
  SwitchCamera(TARGET_CAMERA::INTRO_CAMERA);
}

void CamerasController::SwitchCamera(TARGET_CAMERA target) {
  currentCamera_ = target;
  for (size_t i = 0; i < cameras_.size(); ++i) {
    auto* cam = cameras_[i].get();
    // An empty slot is skipped. If the target itself is empty, the others are still lowered and
    // disabled, and currentCamera_ names the target all the same.
    if (!cam) continue;
    const bool live = int(i) == int(target);
    // Exactly one camera can hold the high priority and be enabled, so the previous one needs no
    // separate reset.
    cam->priority = live ? 1000 : 1;
    cam->setEnabled(live);
  }
}

void CamerasController::OnTapToPlay() { SwitchCamera(TARGET_CAMERA::NORMAL_CAMERA); }

// Fits the blends to this jump before switching. With a rise of 0.5 s and a fall of 0.4 s, the
// blend up takes 0.35 s, the normal camera returns after 0.6 s, and the blend down takes 0.4 s.
void CamerasController::OnStartJumping(float risingTime, float fallingTime) {
  if (auto* blends = CameraBlends()) {
    // The scene's list starts with normal -> jumping, then jumping -> normal.
    if (blends->size() > 0) (*blends)[0].blend.time = risingTime - 0.15f;
    if (blends->size() > 1) (*blends)[1].blend.time = fallingTime;
  }
  SwitchCamera(TARGET_CAMERA::JUMPING_CAMERA);
  startCoroutine(JumpSequence(risingTime));
}

engine::Coroutine CamerasController::JumpSequence(float risingTime) {
  co_await engine::WaitForSeconds{risingTime + 0.1f};
  SwitchCamera(TARGET_CAMERA::NORMAL_CAMERA);
}

void CamerasController::OnBrakingBeforeBossArea() {
  auto* cam = normalCamera.get();
  if (!cam) return;
  // The tween outlives this call, so its callbacks hold a reference they can test instead of a raw
  // pointer to a camera that may be gone.
  engine::Ref<VirtualCamera> ref = normalCamera;
  // The end is fixed once from the current offset: -5 eases to -4.9 over 0.75 s. BossZoomSequence
  // later takes the same 0.1 off again, so the two amounts must stay equal.
  const float end = cam->followOffset.z + 0.1f;
  engine::tween::valueTo(
      *cam, [ref] { return ref ? ref->followOffset.z : 0.f; },
      [ref](float z) {
        if (ref) ref->followOffset.z = z;
      },
      end, 0.75f);
}

void CamerasController::shiftNormalFollowOffsetZ(float by) {
  if (auto* cam = normalCamera.get()) cam->followOffset.z += by;
}

void CamerasController::OnEndgameTriggered() { startCoroutine(BossZoomSequence()); }

// Counted from the trigger, the zoom starts at 1 s and holds until 2.5 s for a treasure boss or 4
// s otherwise. A treasure scenario then returns to the normal camera; any other goes to the
// fighting camera 1.62 s later, at 4.12 or 5.62 s.
engine::Coroutine CamerasController::BossZoomSequence() {
  co_await engine::WaitForSeconds{1.f};
  SwitchCamera(TARGET_CAMERA::BOSS_ZOOMING_CAMERA);
  auto* targets = endgame();
  // The boss type sets only the length of the zoom; the scenario read below decides which camera
  // comes next. With no targets the longer wait applies.
  const bool treasureBoss = targets && targets->CameraBossType() == BOSS_TYPE::TREASURE_BOSS;
  co_await engine::WaitForSeconds{treasureBoss ? 1.5f : 3.f};
  // Runs before the scenario is checked, so both endings leave the normal camera with its offset
  // restored.
  shiftNormalFollowOffsetZ(-0.1f);  // undoes the braking step
  auto* scenario = engine::findPeer<IEndgameScenarioSource>(*this).get();
  if (scenario && scenario->CurrentEndgameScenario() == ENDGAME_SCENARIO::TREASURE) {
    SwitchCamera(TARGET_CAMERA::NORMAL_CAMERA);
    co_return;
  }
  co_await engine::WaitForSeconds{1.62f};
  SwitchCamera(TARGET_CAMERA::BOSS_FIGHTING_CAMERA);
}

void CamerasController::OnEndgameLosing() { SwitchCamera(TARGET_CAMERA::ENDGAME_LOSING_CAMERA); }

void CamerasController::OnPrePlayHighStriker() {
  SwitchCamera(TARGET_CAMERA::NORMAL_CAMERA);
  startCoroutine(HighStrikerSequence());
}

engine::Coroutine CamerasController::HighStrikerSequence() {
  co_await engine::WaitForSeconds{3.f};
  SwitchCamera(TARGET_CAMERA::HIGH_STRIKER_CAMERA);
  // Called after the switch, so the high striker begins once its camera is chosen. Without endgame
  // targets only the camera changes.
  if (auto* targets = endgame()) targets->EnterHighStriker();
}

void CamerasController::OnElevatingToMeetPrincess() {
  // The update method stays changed for the shots that follow, as no other method here sets it
  // back.
  if (auto* b = brain_.get()) b->updateMethod = engine::camera::BrainUpdateMethod::LateUpdate;
  SwitchCamera(TARGET_CAMERA::ELEVATOR_CAMERA);
}

void CamerasController::OnStartMeetingPrincess() {
  SwitchCamera(TARGET_CAMERA::MEETING_PRINCESS_CAMERA);
}

void CamerasController::OnPreKickingBossShell() {
  SwitchCamera(TARGET_CAMERA::KICKING_BOSS_SHELL_CAMERA);
}

void CamerasController::OnStartFollowingBossShell() {
  SwitchCamera(TARGET_CAMERA::BOSS_SHELL_FOLLOWING_CAMERA);
}

// Maps the cameras that can shake to indexes into shakes_. A new one needs a case here, an entry
// in start's list and room in shakes_.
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

// A new shake replaces a running one on the same camera and does not add to it. The values are
// recorded even when the slot has no noise, so ShakeAmplitude still reports them.
void CamerasController::ShakeCamera(TARGET_CAMERA target, float intensity, float frequency,
                                    float duration) {
  const int slot = shakeSlot(target);
  if (slot < 0) return;
  auto& s = shakes_[size_t(slot)];
  s.amplitude = intensity;
  // Kept apart from amplitude because update works out each fade step from the starting strength,
  // not from the value already faded.
  s.originIntensity = intensity;
  s.duration = duration;
  s.timer = duration;
  if (auto* n = s.noise.get()) {
    n->amplitudeGain = intensity;
    n->frequencyGain = frequency;
  }
}

void CamerasController::ShakeMedium() {
  ShakeCamera(TARGET_CAMERA::NORMAL_CAMERA, 6.f, 5.f, 0.6f);
  // Shaking both cameras lets the effect show on whichever of the two is live; each slot fades on
  // its own.
  ShakeCamera(TARGET_CAMERA::BOSS_FIGHTING_CAMERA, 6.f, 5.f, 0.6f);
}

void CamerasController::ShakeSmall() {
  ShakeCamera(TARGET_CAMERA::NORMAL_CAMERA, 5.f, 5.f, 0.3f);
  ShakeCamera(TARGET_CAMERA::BOSS_FIGHTING_CAMERA, 5.f, 5.f, 0.3f);
}

void CamerasController::ShakeTiny() { ShakeCamera(TARGET_CAMERA::NORMAL_CAMERA, 1.f, 3.f, 0.2f); }

void CamerasController::ShakeCameraBossRoaring() {
  ShakeCamera(TARGET_CAMERA::BOSS_ZOOMING_CAMERA, bossRoarShakingIntensity,
              bossRoarShakingFrequency, bossRoarShakingDuration);
}

void CamerasController::ShakeCameraBossLanded() {
  ShakeCamera(TARGET_CAMERA::NORMAL_CAMERA, bossLandingShakingIntensity,
              bossLandingShakingFrequency, bossLandingShakingDuration);
}

void CamerasController::OnShakeNormalCameraTesting() {
  ShakeCamera(TARGET_CAMERA::NORMAL_CAMERA, testingNormalCamIntensity, testingNormalCamFrequency,
              testingNormalCamDuration);
}

void CamerasController::shake(const engine::feedback::CameraShake& request) {
  TARGET_CAMERA target = TARGET_CAMERA::NORMAL_CAMERA;
  if (!request.camera.empty()) {
    const auto& names = engine::EnumNames<TARGET_CAMERA>::names;
    const auto* it = std::find(std::begin(names), std::end(names), request.camera);
    // An unknown name drops the request and does not fall back to the normal camera, which only an
    // empty name selects.
    if (it == std::end(names)) return;
    // The position in the name table becomes the enum value, so the table has to follow the
    // enumerators in order from zero. A known camera without a slot is dropped in ShakeCamera.
    target = TARGET_CAMERA(it - std::begin(names));
  }
  ShakeCamera(target, request.intensity, request.frequency, request.duration);
}

float CamerasController::ShakeAmplitude(TARGET_CAMERA camera) const {
  const int slot = shakeSlot(camera);
  // Cameras that cannot shake report zero, so a caller need not know which ones have a slot.
  return slot < 0 ? 0.f : shakes_[size_t(slot)].amplitude;
}

void CamerasController::update() {
  const float dt = engine::Engine::get().time().deltaTime();
  for (auto& s : shakes_) {
    // A finished shake is left alone. The frame in which the timer drops below zero still passes
    // this test, and the clamp then gives zero, so the last write stops the noise completely.
    if (s.timer < 0.f) continue;
    s.timer -= dt;
    // A shake of no length has nothing to fade (and must not divide by zero).
    const float left = s.duration > 0.f ? std::clamp(s.timer / s.duration, 0.f, 1.f) : 0.f;
    // The fade is linear: a shake of strength 6 over 0.6 s with 0.45 s left stands at 4.5. The
    // frequency is not faded.
    s.amplitude = s.originIntensity * left;
    if (auto* n = s.noise.get()) n->amplitudeGain = s.amplitude;
  }
}
