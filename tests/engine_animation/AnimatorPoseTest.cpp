/*
 * Checks the pose an Animator writes to a child transform: blending during a cross-fade, the
 * return to rest values, playback speed and curve evaluation. The Poses fixture gives two states
 * constant but different poses, so a blend weight can be read straight from the child's position.
 * The curve tests at the end evaluate clips directly, without an engine.
 */
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "AnimationTestSupport.h"
#include "support/TestNames.h"

namespace animtest {
namespace {

using P = CurveProperty;

// This is the whole rotation angle, whatever the axis; it equals the yaw here because the curves
// turn about Y only.
float yawOf(const glm::quat& q) { return glm::degrees(glm::angle(q)); }

struct Poses : AnimatorFixture {
  Poses() {
    auto idle = clip(1.f, true);
    addCurve(*idle, "Arm", P::Position, {{0.f, {0, 0, 0}}});
    addCurve(*idle, "Arm", P::Rotation, {{0.f, {0, 0, 0}}});
    auto attack = clip(1.f, true);
    addCurve(*attack, "Arm", P::Position, {{0.f, {0, 2, 0}}});
    addCurve(*attack, "Arm", P::Rotation, {{0.f, {0, 90, 0}}});
    addCurve(*attack, "Arm", P::Scale, {{0.f, {3, 3, 3}}});
    controller->addState("Idle", idle);
    controller->addState("Attack", attack);
    build();
    // Set before the first step so that it counts as the rest value the animator falls back on.
    arm().setLocalScale(glm::vec3(1.5f));  // its rest scale, which only Attack changes
    engine.step(1.f / 60);
  }
};

TEST_F(Poses, ACrossFadeBlendsTheChildHalfwayThrough) {
  animator->crossFade("Attack", 0.2f);
  // Six frames are 0.1 s, half of the fade: y is between 0 and 2, the yaw between 0 and 90. Idle
  // has no scale curve, so its side of the blend is the rest scale: (1.5 + 3) / 2 = 2.25.
  steps(6, 1.f / 60);
  EXPECT_NEAR(arm().localPosition().y, 1.f, 0.01f);
  EXPECT_NEAR(yawOf(arm().localRotation()), 45.f, 0.5f);
  EXPECT_NEAR(arm().localScale().x, 2.25f, 0.02f);
  steps(7, 1.f / 60);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_NEAR(arm().localPosition().y, 2.f, 1e-4f);
  EXPECT_NEAR(arm().localScale().x, 3.f, 1e-4f);
}

TEST_F(Poses, AnInterruptedFadeLeavesFromThePoseItHadReached) {
  animator->crossFade("Attack", 0.2f);
  steps(6, 1.f / 60);  // halfway: y = 1
  animator->crossFade("Idle", 0.2f);
  // The fade now starts from a held pose, not from a state, so there is no previous name. From y =
  // 1 towards 0, halfway is 0.5; starting again from Attack's full pose would give 1.
  EXPECT_EQ(animator->previousStateName(), "");
  steps(6, 1.f / 60);
  EXPECT_NEAR(arm().localPosition().y, 0.5f, 0.01f);
}

TEST_F(Poses, PropertiesTheStateDoesNotDriveReturnToTheirRestPose) {
  animator->play("Attack");
  engine.step(1.f / 60);
  EXPECT_NEAR(arm().localScale().x, 3.f, 1e-4f);
  // Idle leaves the scale alone, so without the return to rest the arm would keep Attack's 3.
  animator->play("Idle");
  engine.step(1.f / 60);
  EXPECT_NEAR(arm().localScale().x, 1.5f, 1e-4f);
}

TEST_F(AnimatorFixture, SpeedComesFromTheStateItsParameterAndTheAnimator) {
  controller->addParameter("Mult", AnimatorParameterType::Float, 1.f);
  auto run = clip(1.f, true);
  addCurve(*run, "Arm", P::Position, {{0.f, {0, 0, 0}}, {1.f, {10, 0, 0}}});
  controller->addState("Run", run, 1.f, "Mult");
  build();
  animator->setFloat("Mult", 2.f);
  steps(15, 1.f / 60);  // 0.25 s at double speed
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
  EXPECT_NEAR(arm().localPosition().x, 5.f, 0.02f);
  // The factors multiply, so a parameter of 0 freezes the state where it is. Afterwards 0.5 s at
  // animator speed 0.5 adds 0.25, giving 0.75.
  animator->setFloat("Mult", 0.f);
  steps(15, 1.f / 60);
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-3f);
  animator->setFloat("Mult", 1.f);
  animator->speed = 0.5f;
  steps(30, 1.f / 60);
  EXPECT_NEAR(animator->normalizedTime(), 0.75f, 1e-3f);
}

struct CurveCase {
  CurveInterpolation interpolation;
  float t;
  float expected;
};

// The keys go from 0 to 10 over one second. Smooth with flat ends at 0.25 gives 10 * (3 * 0.0625 -
// 2 * 0.015625) = 1.5625. Constant holds the earlier key, and times outside the keys take the
// nearest end value.
class Curves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(Curves, InterpolateBetweenKeys) {
  const auto c = GetParam();
  AnimationClip clp;
  addCurve(clp, "A", P::Position, {{0.f, {0, 0, 0}}, {1.f, {10, 0, 0}}}, c.interpolation);
  clp.prepare();
  EXPECT_NEAR(clp.curves[0].evaluate(c.t).x, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Curves,
    ::testing::Values(CurveCase{CurveInterpolation::Linear, 0.25f, 2.5f},
                      CurveCase{CurveInterpolation::Smooth, 0.25f, 1.5625f},  // flat ends
                      CurveCase{CurveInterpolation::Smooth, 0.5f, 5.f},
                      CurveCase{CurveInterpolation::Constant, 0.75f, 0.f},
                      CurveCase{CurveInterpolation::Linear, 2.f, 10.f},
                      CurveCase{CurveInterpolation::Linear, -1.f, 0.f}),
    [](const auto& info) {
      const CurveCase& c = info.param;
      return std::string(engine::EnumNames<CurveInterpolation>::names[int(c.interpolation)]) +
             "At" + testnames::number(c.t);
    });

TEST(CurveTangents, ExplicitTangentsAndMiddleKeysShapeTheCurve) {
  AnimationClip clp;
  addCurve(clp, "A", P::Position, {{0.f, {0, 0, 0}}, {1.f, {1, 0, 0}}, {2.f, {0, 0, 0}}},
           CurveInterpolation::Smooth);
  // Only the first key gets its own slope, set before prepare(); the other slopes are left to be
  // derived.
  clp.curves[0].keys[0].hasOut = true;
  clp.curves[0].keys[0].outTangent = glm::vec3(1, 0, 0);
  clp.prepare();
  // The middle key is a peak (its neighbours are equal): flat there, below 1 on both sides.
  EXPECT_NEAR(clp.curves[0].evaluate(1.f).x, 1.f, 1e-5f);
  EXPECT_LT(clp.curves[0].evaluate(0.9f).x, 1.f);
  EXPECT_LT(clp.curves[0].evaluate(1.1f).x, 1.f);
  // This close to the peak a straight line would already be 0.01 lower, so the tolerance of 0.001
  // shows that the slope is flat.
  EXPECT_NEAR(clp.curves[0].evaluate(0.99f).x, 1.f, 1e-3f);
  EXPECT_NEAR(clp.curves[0].evaluate(1.01f).x, 1.f, 1e-3f);
  // A slope of 1 leaving the first key: a straight start.
  EXPECT_NEAR(clp.curves[0].evaluate(0.01f).x, 0.01f, 1e-3f);
}

}  // namespace
}  // namespace animtest
