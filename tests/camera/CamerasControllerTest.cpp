/*
 * Checks which virtual camera CamerasController makes live, when, and through which blend, by
 * driving it in a small level built in code. A test builds a DirectorWorld, calls an operation or
 * raises a channel, advances frames and compares the director's CurrentCamera() with the state of
 * the brain. CurrentCamera() changes with the call itself, but the brain is asked only after a
 * frame has run. Delayed switches are bracketed by samples about 0.03 s, or two frames, on each
 * side of the expected moment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectorWorld.h"

using engine::camera::BrainUpdateMethod;
using engine::camera::CameraBlendStyle;

namespace {
std::string name(TARGET_CAMERA t) {
  return std::string(engine::EnumNames<TARGET_CAMERA>::names[int(t)]);
}
}  // namespace

TEST(CamerasControllerTest, TheLevelStartsOnTheIntroCameraWithEveryCameraPointed) {
  DirectorWorld w;
  auto& cams = *w.cams;
  EXPECT_EQ(cams.CameraBrain(), w.brain);
  // The director hands out the brain's own list and not a copy, so a blend time written through it
  // reaches the brain.
  EXPECT_EQ(cams.CameraBlends(), &w.brain->customBlends);
  ASSERT_EQ(cams.cachedCamerasList().size(), size_t(kCameraCount));
  for (int i = 0; i < kCameraCount; ++i)
    EXPECT_EQ(cams.cachedCamerasList()[size_t(i)].get(), w.cameras[size_t(i)]) << i;
  EXPECT_EQ(cams.CurrentCamera(), TARGET_CAMERA::INTRO_CAMERA);
  EXPECT_EQ(w.brain->ActiveVirtualCamera(), &w.camera(TARGET_CAMERA::INTRO_CAMERA));

  struct Follows {
    TARGET_CAMERA camera;
    engine::Transform* target;
  };
  auto* hero = &w.hero->transform();
  // A null target means that the director must leave follow empty, so the check below also fails
  // if it points such a camera at something.
  const std::vector<Follows> follows = {
      {TARGET_CAMERA::INTRO_CAMERA, nullptr},  // placed by the scene
      {TARGET_CAMERA::NORMAL_CAMERA, hero},
      {TARGET_CAMERA::JUMPING_CAMERA, hero},
      {TARGET_CAMERA::BOSS_ZOOMING_CAMERA, w.endgame->container},
      {TARGET_CAMERA::BOSS_FIGHTING_CAMERA, w.endgame->stand},
      {TARGET_CAMERA::KICKING_BOSS_SHELL_CAMERA, &w.rigPoint->transform()},
      {TARGET_CAMERA::BOSS_SHELL_FOLLOWING_CAMERA, nullptr},  // placed by the scene
      {TARGET_CAMERA::ELEVATOR_CAMERA, hero},
      {TARGET_CAMERA::MEETING_PRINCESS_CAMERA, hero},
      {TARGET_CAMERA::HIGH_STRIKER_CAMERA, w.endgame->flag},
      {TARGET_CAMERA::ENDGAME_LOSING_CAMERA, w.endgame->stand},
  };
  for (const auto& f : follows)
    EXPECT_EQ(w.camera(f.camera).follow.get(), f.target) << name(f.camera);
  EXPECT_EQ(w.camera(TARGET_CAMERA::KICKING_BOSS_SHELL_CAMERA).lookAt.get(),
            &w.rigPoint->transform());
}

TEST(CamerasControllerTest, ASwitchMakesOnlyTheTargetLive) {
  DirectorWorld w;
  // Counting down makes each pass a real change: the world starts on the intro camera, number 0,
  // which is reached last.
  for (int t = kCameraCount - 1; t >= 0; --t) {
    w.cams->SwitchCamera(TARGET_CAMERA(t));
    w.step();
    EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA(t));
    for (int i = 0; i < kCameraCount; ++i) {
      EXPECT_EQ(w.cameras[size_t(i)]->priority, i == t ? 1000 : 1) << name(TARGET_CAMERA(t));
      EXPECT_EQ(w.cameras[size_t(i)]->enabled(), i == t) << name(TARGET_CAMERA(t));
    }
    EXPECT_EQ(w.brain->ActiveVirtualCamera(), w.cameras[size_t(t)]) << name(TARGET_CAMERA(t));
  }
}

TEST(CamerasControllerTest, TheCallersOperationsShowTheirCameras) {
  struct Case {
    std::string what;
    void (CamerasController::*op)();
    TARGET_CAMERA shown;
  };
  const std::vector<Case> cases = {
      {"endgame lost", &CamerasController::OnEndgameLosing, TARGET_CAMERA::ENDGAME_LOSING_CAMERA},
      {"princess met", &CamerasController::OnStartMeetingPrincess,
       TARGET_CAMERA::MEETING_PRINCESS_CAMERA},
      {"shell about to be kicked", &CamerasController::OnPreKickingBossShell,
       TARGET_CAMERA::KICKING_BOSS_SHELL_CAMERA},
      {"shell flying", &CamerasController::OnStartFollowingBossShell,
       TARGET_CAMERA::BOSS_SHELL_FOLLOWING_CAMERA},
      {"elevator", &CamerasController::OnElevatingToMeetPrincess, TARGET_CAMERA::ELEVATOR_CAMERA},
  };
  for (const auto& c : cases) {
    // A fresh world for each case, since the update method set by the elevator ride is not put
    // back and would leak into later cases.
    DirectorWorld w;
    (w.cams->*c.op)();
    w.step();
    EXPECT_EQ(w.cams->CurrentCamera(), c.shown) << c.what;
    EXPECT_EQ(w.brain->ActiveVirtualCamera(), &w.camera(c.shown)) << c.what;
    // Only the elevator ride moves the brain after all other movement, and it stays so.
    EXPECT_EQ(w.brain->updateMethod, c.shown == TARGET_CAMERA::ELEVATOR_CAMERA
                                         ? BrainUpdateMethod::LateUpdate
                                         : BrainUpdateMethod::SmartUpdate)
        << c.what;
  }
}

TEST(CamerasControllerTest, TapToPlayShowsTheRunningView) {
  DirectorWorld w;
  w.tapToPlay->Raise();
  w.step();
  EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::NORMAL_CAMERA);
  auto blend = w.brain->activeBlend();
  ASSERT_TRUE(blend);  // the scene's intro-to-normal blend
  EXPECT_FLOAT_EQ(blend->definition.time, 1.2f);
}

// The jump blends are timed to the jump; the running view returns 0.1 s after the top.
TEST(CamerasControllerTest, AJumpTimesItsBlendsFromTheRisingAndFallingTimes) {
  struct Case {
    float rising, falling;
    float intoJump, backToRun;  // blend times set
  };
  // Into the jump takes the rising time less 0.15 s, so 0.5 gives 0.35; back to running takes the
  // falling time unchanged. A rise of 0.1 gives -0.05, which is stored as it is and makes the
  // brain cut.
  const std::vector<Case> cases = {
      {0.5f, 0.7f, 0.35f, 0.7f},
      {0.4f, 0.5f, 0.25f, 0.5f},
      {1.f, 1.25f, 0.85f, 1.25f},
      {0.1f, 0.3f, -0.05f, 0.3f},  // rises too fast to blend: a cut
  };
  for (const auto& c : cases) {
    DirectorWorld w;
    w.tapToPlay->Raise();
    // Two seconds outlast the 1.2 s blend from the intro view. With that blend still active, the
    // check for a cut would fail.
    w.run(2.f);
    const float takeOff = w.now();
    w.cams->OnStartJumping(c.rising, c.falling);
    const auto& blends = w.brain->customBlends;
    EXPECT_NEAR(blends[0].blend.time, c.intoJump, 1e-6f) << c.rising;
    EXPECT_NEAR(blends[1].blend.time, c.backToRun, 1e-6f) << c.rising;
    EXPECT_EQ(blends[0].blend.style, CameraBlendStyle::EaseInOut);  // styles are kept
    EXPECT_EQ(blends[1].blend.style, CameraBlendStyle::EaseInOut);
    EXPECT_FLOAT_EQ(blends[2].blend.time, 1.2f);  // other entries are left alone
    EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::JUMPING_CAMERA);
    w.step();
    auto into = w.brain->activeBlend();
    if (c.intoJump > 0.f) {
      ASSERT_TRUE(into) << c.rising;
      EXPECT_NEAR(into->definition.time, c.intoJump, 1e-6f) << c.rising;
    } else {
      EXPECT_FALSE(into) << c.rising;
      EXPECT_EQ(w.brain->ActiveVirtualCamera(), &w.camera(TARGET_CAMERA::JUMPING_CAMERA));
    }
    // For a rise of 0.5 s the return is due at 0.6 s. The time already spent is subtracted, so the
    // two samples fall on frame 36 (0.5625 s) and frame 40 (0.625 s) after take-off.
    const float back = c.rising + 0.1f;
    w.run(back - 0.03f - (w.now() - takeOff));
    EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::JUMPING_CAMERA) << c.rising;
    w.run(0.06f);
    EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::NORMAL_CAMERA) << c.rising;
    auto out = w.brain->activeBlend();
    ASSERT_TRUE(out) << c.rising;
    EXPECT_NEAR(out->definition.time, c.backToRun, 1e-6f) << c.rising;
  }
}

// Each jump starts its own timer for the return, and a later jump does not cancel it. A return can
// therefore cut short a jump that began after its own.
TEST(CamerasControllerTest, AJumpDuringAnotherOneIsSwitchedBackByTheFirst) {
  DirectorWorld w;
  w.tapToPlay->Raise();
  w.step();
  w.cams->OnStartJumping(0.5f, 0.5f);  // back at 0.6 s
  w.run(0.25f);
  w.cams->OnStartJumping(0.5f, 0.5f);  // back at 0.85 s
  w.run(0.45f);
  EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::NORMAL_CAMERA);  // the first one's switch
  // The clock is now about 0.70 s past the first jump. This jump's own return is due near 1.30 s,
  // but the second one's at 0.85 s ends it before the check at about 0.91 s.
  w.cams->OnStartJumping(0.5f, 0.5f);
  w.run(0.2f);  // the second one's switch falls in the third jump
  EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::NORMAL_CAMERA);
}

TEST(CamerasControllerTest, BrakingDrawsTheRunningViewBackOverThreeQuartersOfASecond) {
  DirectorWorld w;
  auto& normal = w.camera(TARGET_CAMERA::NORMAL_CAMERA);
  normal.followOffset = {0.f, 6.5f, -9.5f};
  w.cams->OnBrakingBeforeBossArea();
  // Halfway through the move. The bounds ask only for a value strictly between start and end, so
  // the shape of the easing is left open.
  w.run(0.375f);
  EXPECT_GT(normal.followOffset.z, -9.5f);
  EXPECT_LT(normal.followOffset.z, -9.4f);
  // The frames now add up to about 0.78 s, just past the end of the move.
  w.run(0.4f);
  EXPECT_NEAR(normal.followOffset.z, -9.4f, 1e-5f);
  EXPECT_FLOAT_EQ(normal.followOffset.y, 6.5f);
}

// From the endgame trigger: the camera shown at each time, by scenario and boss. The hero
// braked before, so the running view's offset is 0.1 further back; the zoom puts it back.
TEST(CamerasControllerTest, TheBossZoomHoldsByBossAndScenario) {
  struct Step {
    float at;
    TARGET_CAMERA shown;
  };
  struct Case {
    ENDGAME_SCENARIO scenario;
    BOSS_TYPE boss;
    std::vector<Step> steps;
    float offsetRestoredAt;
  };
  using T = TARGET_CAMERA;
  const std::vector<Step> usualFight = {
      {0.97f, T::NORMAL_CAMERA},       {1.03f, T::BOSS_ZOOMING_CAMERA},
      {5.59f, T::BOSS_ZOOMING_CAMERA}, {5.65f, T::BOSS_FIGHTING_CAMERA},
      {9.f, T::BOSS_FIGHTING_CAMERA},
  };
  // The zoom starts at 1 s and holds 3 s for the usual boss, 1.5 s for the treasure boss. The
  // treasure scenario then returns to the running view at once; the others reach the fighting view
  // about 1.6 s later. For the last case that is 1 + 1.5 + 1.6 = 4.1 s, between its samples at
  // 4.09 and 4.15.
  const std::vector<Case> cases = {
      {ENDGAME_SCENARIO::TREASURE,
       BOSS_TYPE::TREASURE_BOSS,
       {{0.97f, T::NORMAL_CAMERA},
        {1.03f, T::BOSS_ZOOMING_CAMERA},
        {2.47f, T::BOSS_ZOOMING_CAMERA},
        {2.53f, T::NORMAL_CAMERA},
        {9.f, T::NORMAL_CAMERA}},
       2.5f},
      {ENDGAME_SCENARIO::BOSS_SHELL, BOSS_TYPE::USUAL_BOSS, usualFight, 4.f},
      {ENDGAME_SCENARIO::HIGH_STRIKER, BOSS_TYPE::USUAL_BOSS, usualFight, 4.f},
      {ENDGAME_SCENARIO::PRINCESS, BOSS_TYPE::USUAL_BOSS, usualFight, 4.f},
      // The boss decides the hold, the scenario what follows.
      {ENDGAME_SCENARIO::TREASURE,
       BOSS_TYPE::USUAL_BOSS,
       {{3.97f, T::BOSS_ZOOMING_CAMERA}, {4.03f, T::NORMAL_CAMERA}},
       4.f},
      {ENDGAME_SCENARIO::BOSS_SHELL,
       BOSS_TYPE::TREASURE_BOSS,
       {{2.53f, T::BOSS_ZOOMING_CAMERA},
        {4.09f, T::BOSS_ZOOMING_CAMERA},
        {4.15f, T::BOSS_FIGHTING_CAMERA}},
       2.5f},
  };
  for (const auto& c : cases) {
    DirectorWorld w;
    w.endgame->scenario = c.scenario;
    w.endgame->bossType = c.boss;
    auto& normal = w.camera(TARGET_CAMERA::NORMAL_CAMERA);
    const float z = normal.followOffset.z;
    const std::string what =
        std::string(engine::EnumNames<ENDGAME_SCENARIO>::names[int(c.scenario)]) +
        (c.boss == BOSS_TYPE::TREASURE_BOSS ? ", treasure boss" : "");
    w.tapToPlay->Raise();
    w.cams->OnBrakingBeforeBossArea();
    // One second lets the 0.75 s braking finish, so the offset is at rest before the trigger.
    w.run(1.f);
    ASSERT_NEAR(normal.followOffset.z, z + 0.1f, 1e-5f) << what;
    w.endgameTriggered->Raise();
    const float t0 = w.now();
    bool restoredChecked = false;
    for (const auto& s : c.steps) {
      // Runs once, before the first sample later than the restore time, and leaves the clock about
      // 0.03 s past it. When that already reaches the sample, the run below comes to zero frames:
      // for 2.53 the clock stands at 2.53125 s.
      if (!restoredChecked && s.at > c.offsetRestoredAt) {
        w.run(c.offsetRestoredAt - 0.03f - (w.now() - t0));
        EXPECT_NEAR(normal.followOffset.z, z + 0.1f, 1e-5f) << what;
        w.run(0.06f);
        EXPECT_NEAR(normal.followOffset.z, z, 1e-5f) << what << ": where it started";
        restoredChecked = true;
      }
      w.run(s.at - (w.now() - t0));
      EXPECT_EQ(w.cams->CurrentCamera(), s.shown) << what << " at " << s.at << " s";
    }
    // Guards the table: a case without a step after its restore time would otherwise skip the
    // offset check unnoticed.
    EXPECT_TRUE(restoredChecked) << what;
    EXPECT_NEAR(normal.followOffset.z, z, 1e-5f) << what;
  }
}

TEST(CamerasControllerTest, TheHighStrikerOpensThreeSecondsAfterTheRunningView) {
  DirectorWorld w;
  w.cams->SwitchCamera(TARGET_CAMERA::BOSS_FIGHTING_CAMERA);
  w.cams->OnPrePlayHighStriker();
  EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::NORMAL_CAMERA);
  w.run(2.97f);
  EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::NORMAL_CAMERA);
  EXPECT_EQ(w.endgame->highStrikerEntered, 0);
  // Four frames carry the clock from about 2.97 s to 3.03 s, across the three-second mark. The two
  // seconds after that show that the high striker is not entered again.
  w.run(0.06f);
  EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::HIGH_STRIKER_CAMERA);
  EXPECT_EQ(w.endgame->highStrikerEntered, 1);
  w.run(2.f);
  EXPECT_EQ(w.endgame->highStrikerEntered, 1);
}

TEST(CamerasControllerTest, WithoutCamerasOrEndgameEveryOperationStillTracksTheLiveCamera) {
  // The world's camera list is empty here, so w.camera() must not be used in this test.
  DirectorWorld w(false);
  w.endgame->setEnabled(false);  // no endgame director to be found
  w.tapToPlay->Raise();
  w.cams->OnStartJumping(0.5f, 0.7f);
  w.cams->OnBrakingBeforeBossArea();
  w.endgameTriggered->Raise();
  w.cams->OnPrePlayHighStriker();
  w.cams->OnElevatingToMeetPrincess();
  w.cams->ShakeMedium();
  // Six seconds let the delayed switches land, the zoom's move to the fighting view being the
  // last. They override the elevator camera, which became current at its call, but not the update
  // method that call set.
  w.run(6.f);
  EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::BOSS_FIGHTING_CAMERA);  // the zoom's last
  EXPECT_EQ(w.brain->updateMethod, BrainUpdateMethod::LateUpdate);
  EXPECT_EQ(w.brain->ActiveVirtualCamera(), nullptr);
}
