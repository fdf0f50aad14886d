/*
 * Checks curve evaluation against values worked out by hand: Hermite segments, key lookup,
 * behaviour outside the key range and degenerate key sets. The tests sample evaluate() at chosen
 * times, mostly on the sloped two-key curve, whose unequal halves expose a mirrored or shifted
 * time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/AnimationCurve.h"

namespace engine::tween {
namespace {

// Keys (0, 0, out 2) and (2, 1, in -1). By hand, with dt = 2 and s = t / 2:
//   v = h10(s) * 2 * 2 + h01(s) * 1 + h11(s) * 2 * (-1)
//   t = 0.5: s = 0.25 -> 0.140625 * 4 + 0.15625 + 0.046875 * 2  = 0.8125
//   t = 1.5: s = 0.75 -> 0.046875 * 4 + 0.84375 + 0.140625 * 2  = 1.3125
AnimationCurve slopedCurve() {
  // Each key lists time, value, in tangent and out tangent.
  return AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 1.0f, -1.0f, 0.0f}});
}

TEST(AnimationCurveTest, HermiteBetweenKeysUsesOutAndInTangents) {
  const AnimationCurve curve = slopedCurve();
  EXPECT_FLOAT_EQ(curve.evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.8125f);
  EXPECT_FLOAT_EQ(curve.evaluate(1.5f), 1.3125f);
  EXPECT_FLOAT_EQ(curve.evaluate(2.0f), 1.0f);
}

TEST(AnimationCurveTest, FlatTangentsGiveSmoothStep) {
  const AnimationCurve curve = AnimationCurve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // With s = 0.25 this is 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(curve.evaluate(0.25f), 0.15625f);  // 3s^2 - 2s^3
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(AnimationCurve::linear(0.0f, 0.0f, 2.0f, 4.0f).evaluate(0.5f), 1.0f);
}

TEST(AnimationCurveTest, ThreeKeysPickTheirSegment) {
  // Middle segment (1, 1, out 0) -> (3, 5, in 0): smooth step from 1 to 5 over 2 s.
  AnimationCurve curve(
      {{3.0f, 5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}});
  ASSERT_EQ(curve.keys().front().time, 0.0f);   // sorted on construction
  EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 0.5f);  // first segment is the straight line v = t
  // Time 1.5 lies a quarter into the two-second segment, hence the smooth step value 0.15625
  // scaled by the rise of 4.
  EXPECT_FLOAT_EQ(curve.evaluate(1.5f), 1.0f + 4.0f * 0.15625f);
  EXPECT_FLOAT_EQ(curve.evaluate(2.0f), 3.0f);
}

TEST(AnimationCurveTest, ClampedOutsideTheKeysByDefault) {
  const AnimationCurve curve = slopedCurve();
  EXPECT_FLOAT_EQ(curve.evaluate(-3.0f), 0.0f);
  EXPECT_FLOAT_EQ(curve.evaluate(7.0f), 1.0f);
  // NaN compares false with every key time, so it needs a defined result of its own.
  EXPECT_FLOAT_EQ(curve.evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurveTest, LoopAndPingPongWrap) {
  AnimationCurve curve = slopedCurve();
  curve.postWrap = CurveWrap::Loop;
  curve.preWrap = CurveWrap::Loop;
  // The span is 2, so 2.5 wraps to 0.5, and -0.5 wraps up to 1.5.
  EXPECT_FLOAT_EQ(curve.evaluate(2.5f), 0.8125f);
  EXPECT_FLOAT_EQ(curve.evaluate(-0.5f), 1.3125f);
  curve.postWrap = CurveWrap::PingPong;
  curve.preWrap = CurveWrap::PingPong;
  EXPECT_FLOAT_EQ(curve.evaluate(2.5f), 1.3125f);  // mirrored back to 1.5
  EXPECT_FLOAT_EQ(curve.evaluate(4.5f), 0.8125f);  // second lap forward again
  // Before the first key the time is mirrored too: -0.5 reads as 0.5, where Loop read 1.5.
  EXPECT_FLOAT_EQ(curve.evaluate(-0.5f), 0.8125f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheValue) {
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve curve({{0.0f, 2.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
  // Feeding an infinite tangent into the Hermite sum would not give a finite value, so the segment
  // becomes a step that jumps at the next key.
  EXPECT_FLOAT_EQ(curve.evaluate(0.99f), 2.0f);
  EXPECT_FLOAT_EQ(curve.evaluate(1.0f), 5.0f);
}

TEST(AnimationCurveTest, DegenerateCurves) {
  EXPECT_FLOAT_EQ(AnimationCurve().evaluate(1.0f), 0.0f);
  EXPECT_FLOAT_EQ(AnimationCurve({{1.0f, 7.0f}}).evaluate(-4.0f), 7.0f);
  AnimationCurve curve;
  // Added in reverse time order: the straight line comes out right only if addKey keeps the keys
  // sorted.
  curve.addKey({1.0f, 1.0f, 1.0f, 1.0f});
  curve.addKey({0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_FLOAT_EQ(curve.evaluate(0.25f), 0.25f);
}

}  // namespace
}  // namespace engine::tween
