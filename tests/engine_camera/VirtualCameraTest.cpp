/*
 * Checks the pose a VirtualCamera works out from its settings: the body places it, the aim turns
 * it, damping delays it and noise shakes the view. Each test sets fields on a virtual camera in a
 * CameraWorld, steps the engine, and reads the main camera, to which the brain passes the live
 * camera's pose. Settings take effect at the next step, so a step has to come between a change and
 * its check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CameraTestSupport.h"

using namespace engine::camera;

namespace {
// A positive angle turns +Z towards +X, so 90 degrees makes a target face along +X.
glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }
}  // namespace

// Where a camera puts itself for a target at (3, 2, 50) turned 90 degrees to the right.
TEST(VirtualCameraTest, TheBodyPlacesTheCameraByItsTarget) {
  struct Case {
    std::string what;
    CameraBody body;
    FollowSpace space;
    glm::vec3 axes;
    // The target's height is taken as no lower than this; -1e6 is low enough to have no effect.
    float lowest;
    glm::vec3 targetAt;
    glm::vec3 expected;
  };
  const glm::vec3 t{3.f, 2.f, 50.f};
  // The offset is (0, 6, -9). In world axes the target at (3, 2, 50) gives (3, 8, 41), and an axis
  // factor of 0 puts x at 0. With the lowest height at -1, a target at y -20 gives -1 + 6 = 5. In
  // the target's axes the yaw turns 9 back along z into 9 back along x: 3 - 9 = -6, with z left at
  // 50.
  const std::vector<Case> cases = {
      {"offset in world axes",
       CameraBody::Transposer,
       FollowSpace::World,
       {1, 1, 1},
       -1e6f,
       t,
       {3.f, 8.f, 41.f}},
      {"x kept on the centre line",
       CameraBody::Transposer,
       FollowSpace::World,
       {0, 1, 1},
       -1e6f,
       t,
       {0.f, 8.f, 41.f}},
      {"a falling target watched from its lowest height",
       CameraBody::Transposer,
       FollowSpace::World,
       {1, 1, 1},
       -1.f,
       {3.f, -20.f, 50.f},
       {3.f, 5.f, 41.f}},
      {"offset in the target's axes",
       CameraBody::Transposer,
       FollowSpace::Target,
       {1, 1, 1},
       -1e6f,
       t,
       {-6.f, 8.f, 50.f}},
      {"locked to the target",
       CameraBody::HardLockToTarget,
       FollowSpace::World,
       {1, 1, 1},
       -1e6f,
       t,
       t},
      {"do nothing: where it was placed",
       CameraBody::DoNothing,
       FollowSpace::World,
       {1, 1, 1},
       -1e6f,
       t,
       {7.f, 7.f, 7.f}},
  };
  for (const auto& c : cases) {
    CameraWorld w;
    auto& target = w.target("Target", c.targetAt);
    // Turned in all cases, so the world-axes ones also prove that the target's rotation is ignored
    // there.
    target.transform().setRotation(yaw(90.f));
    // A starting place that matches the expected result of the last case alone, so a body that did
    // not run would be noticed.
    auto& cam = w.fixedCamera("Cam", {7.f, 7.f, 7.f});
    cam.body = c.body;
    cam.followSpace = c.space;
    cam.followAxes = c.axes;
    cam.lowestTargetHeight = c.lowest;
    cam.followOffset = {0.f, 6.f, -9.f};
    cam.follow = target.transformRef();
    w.step();
    const glm::vec3 p = w.cameraPosition();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.what;
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.what;
    // The virtual camera's own object moves too, not just the main camera.
    EXPECT_NEAR(glm::distance(cam.transform().position(), p), 0.f, 1e-4f) << c.what;
  }
}

TEST(VirtualCameraTest, TheAimLooksAtItsTargetOrTakesTheFollowTargetsRotation) {
  CameraWorld w;
  auto& boss = w.target("Boss", {0.f, 0.f, 20.f});
  auto& cam = w.fixedCamera("Cam", {5.f, 3.f, 10.f});
  cam.aim = CameraAim::Composer;
  cam.lookAt = boss.transformRef();
  cam.lookAtOffset = {0.f, 2.f, 0.f};
  w.step();
  // The aim point is the boss's position plus the look-at offset, (0, 2, 20). Two unit vectors
  // with a dot product of 1 point the same way.
  const glm::vec3 toBoss = glm::normalize(glm::vec3(0.f, 2.f, 20.f) - glm::vec3(5.f, 3.f, 10.f));
  EXPECT_NEAR(glm::dot(w.main.transform().forward(), toBoss), 1.f, 1e-5f);
  EXPECT_NEAR(w.main.transform().right().y, 0.f, 1e-5f);  // no roll

  // The look-at target stays set, yet this aim ignores it and takes the rotation of the follow
  // target.
  cam.aim = CameraAim::SameAsFollowTarget;
  cam.follow = boss.transformRef();
  cam.body = CameraBody::HardLockToTarget;
  boss.transform().setRotation(yaw(30.f));
  w.step();
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(w.main.transform().rotation(), yaw(30.f))), 1.f, 1e-5f);
  EXPECT_EQ(w.cameraPosition(), glm::vec3(0.f, 0.f, 20.f));
}

// A target that jumps 10 units is caught up to 1% in the damping time, at any frame rate.
TEST(VirtualCameraTest, DampingClosesTheGapInItsTimeWhateverTheFrameRate) {
  for (float fps : {30.f, 60.f, 144.f}) {
    CameraWorld w;
    auto& hero = w.target("Hero", {0.f, 0.f, 0.f});
    auto& cam = w.fixedCamera("Cam", {0.f, 0.f, 0.f});
    cam.body = CameraBody::Transposer;
    cam.follow = hero.transformRef();
    cam.followOffset = {0.f, 0.f, 0.f};
    cam.followDamping = {0.5f, 0.f, 0.5f};
    // Settles the camera on the target before the jump, so the damping has a gap to close.
    w.step(1.f / fps);
    hero.transform().setPosition({10.f, 10.f, 10.f});
    // Half a second is a whole number of frames at each rate: 15, 30 and 72. The gap of 10 shrinks
    // to 1%, which is 0.1, so x and z reach 9.9.
    w.run(0.5f, 1.f / fps);
    EXPECT_NEAR(w.cameraPosition().x, 9.9f, 0.01f) << fps << " fps";
    EXPECT_NEAR(w.cameraPosition().z, 9.9f, 0.01f) << fps << " fps";
    EXPECT_FLOAT_EQ(w.cameraPosition().y, 10.f) << fps << " fps: no damping on y";
  }
}

// Noise over 20 s never leaves its gains times its amplitudes, and does use most of that room.
TEST(VirtualCameraTest, NoiseIsBoundedByItsAmplitude) {
  struct Case {
    float amplitudeGain, frequencyGain;
    glm::vec3 position, rotation;
  };
  const std::vector<Case> cases = {
      {1.f, 1.f, {0.03f, 0.03f, 0.f}, {0.3f, 0.3f, 0.15f}},
      {6.f, 5.f, {0.03f, 0.03f, 0.f}, {0.3f, 0.3f, 0.15f}},  // a medium shake
      {1.f, 3.f, {0.5f, 0.2f, 0.1f}, {2.f, 0.f, 1.f}},
      {0.f, 5.f, {0.5f, 0.5f, 0.5f}, {2.f, 2.f, 2.f}},  // a faded shake
  };
  for (const auto& c : cases) {
    // A new world for each case starts the noise phase afresh, which the phase check at the end
    // relies on.
    CameraWorld w;
    auto& cam = w.fixedCamera("Cam", {1.f, 2.f, 3.f});
    cam.transform().setRotation(yaw(40.f));
    auto& n = cam.gameObject().addComponent<CameraNoise>();
    n.amplitudeGain = c.amplitudeGain;
    n.frequencyGain = c.frequencyGain;
    n.positionAmplitude = c.position;
    n.rotationAmplitude = c.rotation;
    // For the medium shake this gives 6 x 0.03 = 0.18 units and 6 x 0.3 = 1.8 degrees.
    const glm::vec3 posBound = c.amplitudeGain * c.position;
    const glm::vec3 rotBound = c.amplitudeGain * c.rotation;
    glm::vec3 posPeak{0.f}, rotPeak{0.f};
    // 1200 steps of 1/60 s make the 20 s.
    for (int i = 0; i < 1200; ++i) {
      w.step();
      // The camera's own object keeps the pose without noise; the view wobbles around it.
      ASSERT_EQ(cam.transform().position(), glm::vec3(1.f, 2.f, 3.f));
      // Undoes the camera's 40 degree yaw, because the amplitudes apply along the camera's own
      // axes; in world axes x and z would mix and break the bounds.
      const glm::vec3 off = glm::inverse(cam.transform().rotation()) *
                            (w.cameraPosition() - cam.transform().position());
      // Taken per axis from the component, as the view's combined rotation does not show the
      // separate angles directly.
      const glm::vec3 rot = n.rotationOffset();
      for (int k = 0; k < 3; ++k) {
        ASSERT_LE(std::abs(off[k]), posBound[k] + 1e-5f) << "axis " << k << " frame " << i;
        ASSERT_LE(std::abs(rot[k]), rotBound[k] + 1e-5f) << "axis " << k << " frame " << i;
        posPeak[k] = std::max(posPeak[k], std::abs(off[k]));
        rotPeak[k] = std::max(rotPeak[k], std::abs(rot[k]));
      }
      const float angle = glm::degrees(
          glm::angle(glm::inverse(cam.transform().rotation()) * w.main.transform().rotation()));
      // The three angles together turn the view by no more than the length of their bounds, about
      // 0.45 degrees in the first case.
      ASSERT_LE(angle, glm::length(rotBound) + 1e-2f) << "frame " << i;
    }
    for (int k = 0; k < 3; ++k) {
      // Catches noise that is far too weak, which the upper bounds would let through. Where the
      // bound is 0, the peak of 0 still passes.
      EXPECT_GE(posPeak[k], 0.8f * posBound[k]) << "axis " << k;
      EXPECT_GE(rotPeak[k], 0.8f * rotBound[k]) << "axis " << k;
    }
    // At a frequency gain of 5 this is 20 x 5 = 100 cycles; the amplitude gain has no part in it,
    // so a faded shake runs on.
    EXPECT_NEAR(n.phase(), 20.f * c.frequencyGain, 1e-2f);  // cycles: frequency x gain x time
  }
}
