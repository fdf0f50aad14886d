/*
 * Builds the level that the camera tests run in and steps it by a fixed frame time. Two fakes join
 * the peer interfaces through which the director finds the hero and the endgame, and DirectorWorld
 * creates them before the director wakes. Its constructor then assigns channels, shake values and
 * cameras while the director is inactive, activates it and runs one frame. After that a test
 * changes the fakes' fields, raises channels or calls the director, and moves time on with step()
 * or run().
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/CamerasController.h"
#include "camera/EndgameCameraTargets.h"
#include "engine/camera/AnimatedCameraRig.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Peers.h"
#include "engine/core/Scene.h"
#include "engine/render_scene/Camera.h"
#include "engine/tween/scene/TweenSystem.h"
#include "flow/GameMasterLinks.h"
#include "messaging/GameEvent.h"

// Stands in for the hero: the director only follows its transform.
struct FakeHero : engine::Component, IGameMasterPlayer {
  // Membership follows the enabled state, so the director can find the hero only while this
  // component is enabled.
  void onEnable() override { engine::joinPeers<IGameMasterPlayer>(*this); }
  void onDisable() override { engine::leavePeers<IGameMasterPlayer>(*this); }
  void OnEndgameTriggering() override {}
  void StartEndgameFighting() override {}
  void DoRevive() override {}
  void OnKeyCollected() override {}
  void OnCollectedMushroom(float, float) override {}
};

// Stands in for the endgame director: its places, boss type, scenario and high striker.
struct FakeEndgame : engine::Component, IEndgameCameraTargets, IEndgameScenarioSource {
  // Null until DirectorWorld fills them in, which has to happen before the director wakes and
  // points its cameras.
  engine::Transform* container = nullptr;
  engine::Transform* stand = nullptr;
  engine::Transform* flag = nullptr;
  engine::camera::AnimatedCameraRig* rig = nullptr;
  // Read through the getters below, so a test can change both after the world is built, as long as
  // it does so before raising the endgame trigger. Left alone, they give the 3 s hold followed by
  // the fighting view.
  BOSS_TYPE bossType = BOSS_TYPE::USUAL_BOSS;
  ENDGAME_SCENARIO scenario = ENDGAME_SCENARIO::BOSS_SHELL;
  int highStrikerEntered = 0;

  void onEnable() override {
    engine::joinPeers<IEndgameCameraTargets>(*this);
    engine::joinPeers<IEndgameScenarioSource>(*this);
  }
  // Leaving both lists makes setEnabled(false) on this component equal to a level without an
  // endgame.
  void onDisable() override {
    engine::leavePeers<IEndgameCameraTargets>(*this);
    engine::leavePeers<IEndgameScenarioSource>(*this);
  }
  engine::Transform* BossContainerTransform() override { return container; }
  engine::Transform* BossStandPos() override { return stand; }
  engine::camera::AnimatedCameraRig* KickingBossShellCamera() override { return rig; }
  engine::Transform* HighStrikerFollower() override { return flag; }
  BOSS_TYPE CameraBossType() const override { return bossType; }
  void EnterHighStriker() override { ++highStrikerEntered; }
  ENDGAME_SCENARIO CurrentEndgameScenario() const override { return scenario; }
};

// The table is indexed by enum value without a bounds check, so it has to keep the enum's order.
// The same strings name the camera objects and appear in the blend entries; changing one here
// without the other stops the blend from matching.
inline const char* cameraName(TARGET_CAMERA t) {
  static constexpr const char* names[] = {"Intro Camera",
                                          "Normal Camera",
                                          "Jumping Camera",
                                          "Boss Zooming Camera",
                                          "Boss Fighting Camera",
                                          "Kicking Boss Shell Camera",
                                          "Boss Shell Following Camera",
                                          "Elevator Camera",
                                          "Meeting Princess Camera",
                                          "High Striker Camera",
                                          "Endgame Losing Camera"};
  return names[int(t)];
}
// Has to equal the number of names above, as loops turn 0 to 10 into TARGET_CAMERA values.
inline constexpr int kCameraCount = 11;

// A level in code around the camera director: the main camera with its brain and the scene's
// jump blends first, the eleven cameras (noise on the three that shake), a hero, the endgame's
// places and its rig, and the three channels. The first frame has run.
struct DirectorWorld {
  // Declared first because scene is initialised from it, and destroyed last. The raw pointers
  // below point at objects and components the scene holds, so they must not be used after the
  // engine is gone.
  engine::Engine engine;
  engine::Scene& scene = *engine.scenes().activeScene();
  std::shared_ptr<GameEvent> tapToPlay = std::make_shared<GameEvent>();
  std::shared_ptr<GameEvent> endgameTriggered = std::make_shared<GameEvent>();
  std::shared_ptr<GameEvent> shakeNormal = std::make_shared<GameEvent>();
  engine::camera::CameraBrain* brain = nullptr;
  engine::GameObject* hero = nullptr;
  FakeEndgame* endgame = nullptr;
  engine::GameObject* rigPoint = nullptr;
  CamerasController* cams = nullptr;
  std::vector<engine::camera::VirtualCamera*> cameras;

  explicit DirectorWorld(bool withCameras = true) {
    engine::tween::TweenSystem::install(engine);
    auto& main = scene.createObject("Main Camera");
    main.setTag("MainCamera");
    auto& camera = main.addComponent<engine::Camera>();
    brain = &main.addComponent<engine::camera::CameraBrain>();
    // The order matters: a jump rewrites the times of entries 0 and 1 by position, and tests read
    // entry 2 to see that it is left alone.
    brain->customBlends = {blend("Normal Camera", "Jumping Camera", 0.35f),
                           blend("Jumping Camera", "Normal Camera", 0.5f),
                           blend("Intro Camera", "Normal Camera", 1.2f)};
    hero = &scene.createObject("Hero");
    hero->addComponent<FakeHero>();
    auto& area = scene.createObject("Endgame");
    endgame = &area.addComponent<FakeEndgame>();
    endgame->container = &place("Boss Container", {0.f, 0.f, 125.f});
    endgame->stand = &place("Boss Stand", {0.f, 0.f, 124.f});
    endgame->flag = &place("Flag", {0.f, 1.f, 130.f});
    auto& rig = scene.createObject("Rig");
    rigPoint = &scene.createObject("Point");
    rigPoint->transform().setParent(&rig.transform());
    endgame->rig = &rig.addComponent<engine::camera::AnimatedCameraRig>();
    endgame->rig->cameraPoint = rigPoint->transformRef();

    auto& director = scene.createObject("Cameras");
    director.setActive(false);  // wired before it wakes, as content is
    cams = &director.addComponent<CamerasController>();
    cams->mainCamera = camera.ref<engine::Camera>();
    cams->onTapToPlayEvent = tapToPlay;
    cams->onEndgameTriggered = endgameTriggered;
    cams->shakeNormalCamera = shakeNormal;
    // Intensity, frequency and duration each differ between the three shakes, so the values found
    // on a camera tell which shake set them.
    cams->bossRoarShakingIntensity = 2.f;
    cams->bossRoarShakingFrequency = 4.f;
    cams->bossRoarShakingDuration = 1.5f;
    cams->bossLandingShakingIntensity = 7.f;
    cams->bossLandingShakingFrequency = 6.f;
    cams->bossLandingShakingDuration = 0.8f;
    cams->testingNormalCamIntensity = 3.f;
    cams->testingNormalCamFrequency = 2.f;
    cams->testingNormalCamDuration = 0.4f;
    if (withCameras) {
      for (int i = 0; i < kCameraCount; ++i) {
        auto& o = scene.createObject(cameraName(TARGET_CAMERA(i)));
        // A different x for each camera, so that a view taken from the wrong one shows in its
        // position.
        o.transform().setPosition({float(i), 10.f, 0.f});
        auto& c = o.addComponent<engine::camera::VirtualCamera>();
        c.body = engine::camera::CameraBody::Transposer;
        c.aim = engine::camera::CameraAim::DoNothing;
        // Numbers 1, 3 and 4 are the normal, boss zooming and boss fighting cameras.
        if (i == 1 || i == 3 || i == 4) o.addComponent<engine::camera::CameraNoise>();
        cameras.push_back(&c);
        field(TARGET_CAMERA(i)) = c.ref<engine::camera::VirtualCamera>();
      }
    }
    // By now the hero and the endgame have joined their peers and the camera fields are set, so
    // the director finds them all as it wakes.
    director.setActive(true);
    step();
  }

  engine::Transform& place(const std::string& name, glm::vec3 at) {
    auto& o = scene.createObject(name);
    o.transform().setPosition(at);
    return o.transform();
  }
  static engine::camera::CameraBlendEntry blend(std::string from, std::string to, float time) {
    engine::camera::CameraBlendEntry e;
    e.from = std::move(from);
    e.to = std::move(to);
    e.blend.style = engine::camera::CameraBlendStyle::EaseInOut;
    e.blend.time = time;
    return e;
  }
  engine::Ref<engine::camera::VirtualCamera>& field(TARGET_CAMERA t) {
    CamerasController& c = *cams;
    switch (t) {
      case TARGET_CAMERA::INTRO_CAMERA:
        return c.introCamera;
      case TARGET_CAMERA::NORMAL_CAMERA:
        return c.normalCamera;
      case TARGET_CAMERA::JUMPING_CAMERA:
        return c.jumpingCamera;
      case TARGET_CAMERA::BOSS_ZOOMING_CAMERA:
        return c.bossZoomingCamera;
      case TARGET_CAMERA::BOSS_FIGHTING_CAMERA:
        return c.bossFightingCamera;
      case TARGET_CAMERA::KICKING_BOSS_SHELL_CAMERA:
        return c.kickingBossShellCamera;
      case TARGET_CAMERA::BOSS_SHELL_FOLLOWING_CAMERA:
        return c.bossShellFollowingCamera;
      case TARGET_CAMERA::ELEVATOR_CAMERA:
        return c.elevatorCamera;
      case TARGET_CAMERA::MEETING_PRINCESS_CAMERA:
        return c.meetingPrincessCamera;
      case TARGET_CAMERA::HIGH_STRIKER_CAMERA:
        return c.highStrikerCamera;
      // Leaves the switch for the shared return below, so the function returns a field on every
      // path, even for a value outside the enum.
      case TARGET_CAMERA::ENDGAME_LOSING_CAMERA:
        break;
    }
    return c.endgameLosingCamera;
  }
  engine::camera::VirtualCamera& camera(TARGET_CAMERA t) { return *cameras[size_t(t)]; }
  // Call it only for the three cameras that were given a CameraNoise; the result is dereferenced
  // unchecked.
  engine::camera::CameraNoise& noise(TARGET_CAMERA t) { return *camera(t).noise(); }

  // A power of two is exact in binary floating point, so adding up frames brings in no rounding
  // error: 64 steps make exactly one second.
  static constexpr float kDt = 1.f / 64.f;
  void step() { engine.step(kDt); }
  // Rounds to the nearest whole frame: 0.06 s is 3.84 frames and runs 4, or 0.0625 s. Less than
  // half a frame, or a negative time, runs none. Tests that need an exact moment subtract the
  // elapsed now() instead of adding up run() calls.
  void run(float seconds) {
    const int frames = int(seconds / kDt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.step(kDt);
  }
  // Already one frame past zero when the constructor returns, so tests measure from a reading of
  // their own.
  float now() { return engine.time().time(); }
};
