/*
 * Checks that a camera follows a point animated under a rig, whether the motion comes from an
 * animation clip or from a tween player on the rig object. Play() on the rig starts whichever is
 * there, the animation moves the child "Point", and the rider camera takes over the point's
 * position and rotation. The tests read the main camera, so the whole chain has to work for them
 * to pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CameraTestSupport.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/camera/AnimatedCameraRig.h"
#include "engine/tween/scene/PropertyAnimations.h"
#include "engine/tween/scene/TweenPlayer.h"

using namespace engine::camera;

namespace {
// A 1 s clip moving the rig's child "Point" from x 0 to x 10 while it turns 90 degrees.
std::shared_ptr<engine::animation::AnimationClip> flyBy() {
  auto clip = std::make_shared<engine::animation::AnimationClip>();
  clip->setName("Fly By");
  clip->length = 1.f;
  engine::animation::TransformCurve move;
  move.path = "Point";
  move.property = engine::animation::CurveProperty::Position;
  move.interpolation = engine::animation::CurveInterpolation::Linear;
  move.keys = {{0.f, {0.f, 0.f, 0.f}}, {1.f, {10.f, 0.f, 0.f}}};
  // The copy keeps the path and the linear interpolation; only the property and the keys change,
  // here to angles in degrees.
  engine::animation::TransformCurve turn = move;
  turn.property = engine::animation::CurveProperty::Rotation;
  turn.keys = {{0.f, {0.f, 0.f, 0.f}}, {1.f, {0.f, 90.f, 0.f}}};
  clip->curves = {move, turn};
  return clip;
}

// The rig "Rig" with its animated child "Point", and a camera riding the point.
struct RigWorld : CameraWorld {
  engine::GameObject& rigObject = scene.createObject("Rig");
  engine::GameObject& point = scene.createObject("Point");
  // Starts far above the rig, so a camera that failed to follow the point would show in the y
  // checks.
  VirtualCamera& rider = fixedCamera("Rider", {0.f, 50.f, 0.f});

  AnimatedCameraRig& makeRig() {
    // Parented while both objects are still at the origin, so the point's local position is zero
    // and it moves up with the rig to y 5.
    point.transform().setParent(&rigObject.transform());
    rigObject.transform().setPosition({0.f, 5.f, 0.f});
    auto& rig = rigObject.addComponent<AnimatedCameraRig>();
    rig.cameraPoint = point.transformRef();
    rider.body = CameraBody::HardLockToTarget;
    rider.aim = CameraAim::SameAsFollowTarget;
    rider.follow = rig.CameraPoint().gameObject().transformRef();
    return rig;
  }
};
}  // namespace

TEST(AnimatedCameraRigTest, ACameraRidesAClipPlayedOnTheRig) {
  RigWorld w;
  auto& clips = w.rigObject.addComponent<engine::animation::LegacyAnimation>();
  clips.playAutomatically = false;
  clips.addClip(flyBy());
  auto& rig = w.makeRig();
  w.step();
  EXPECT_FALSE(rig.IsPlaying());
  EXPECT_FALSE(rig.Play("No Such Clip"));
  ASSERT_TRUE(rig.Play("Fly By"));
  EXPECT_TRUE(rig.IsPlaying());
  w.run(0.5f);
  // Half of the 1 s clip gives x 5. One frame at 60 fps moves the point 10 / 60 = 0.17, so the
  // tolerance of 0.2 allows for being a frame off; likewise 2 degrees against 1.5 a frame below.
  EXPECT_NEAR(w.cameraPosition().x, 5.f, 0.2f);
  EXPECT_NEAR(w.cameraPosition().y, 5.f, 1e-4f);
  EXPECT_NEAR(glm::degrees(glm::angle(w.main.transform().rotation())), 45.f, 2.f);
  // 1.1 s in all, past the end: playing stops and the point holds its last key instead of going
  // back.
  w.run(0.6f);
  EXPECT_FALSE(rig.IsPlaying());
  EXPECT_NEAR(w.cameraPosition().x, 10.f, 1e-3f);
}

TEST(AnimatedCameraRigTest, ACameraRidesATweenPlayerPlayedOnTheRig) {
  RigWorld w;
  auto& player = w.rigObject.addComponent<engine::tween::TweenPlayer>();
  player.duration = 2.f;
  auto& move = player.add<engine::tween::PositionAnimation>();
  move.path = "Point";
  move.to = {0.f, 0.f, 8.f};
  auto& rig = w.makeRig();
  w.step();
  // A tween player has no named clips, so Play() accepts whatever name it is given.
  ASSERT_TRUE(rig.Play("ignored"));
  // Half of the 2 s duration, so z is about half of 8. The second run brings it to 2.1 s, past the
  // end.
  w.run(1.f);
  EXPECT_TRUE(rig.IsPlaying());
  EXPECT_NEAR(w.cameraPosition().z, 4.f, 0.1f);
  w.run(1.1f);
  EXPECT_FALSE(rig.IsPlaying());
  EXPECT_NEAR(w.cameraPosition().z, 8.f, 1e-3f);
  EXPECT_NEAR(w.cameraPosition().y, 5.f, 1e-4f);
}
