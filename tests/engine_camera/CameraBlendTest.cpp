/*
 * Checks the two decisions behind a camera switch, without a scene: findBlend picks the blend for
 * a pair of camera names, and weightAt tells how far the incoming camera has come in after a
 * number of seconds. The tests are mostly tables of cases, with the case named in the failure
 * message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"

using engine::camera::CameraBlendDefinition;
using engine::camera::CameraBlendEntry;
using engine::camera::CameraBlendStyle;
using engine::camera::findBlend;
using engine::camera::kAnyCamera;

namespace {
// The style is the same for all entries, so the time alone shows which one was picked.
CameraBlendEntry entry(std::string from, std::string to, float time) {
  CameraBlendEntry e;
  e.from = std::move(from);
  e.to = std::move(to);
  e.blend.style = CameraBlendStyle::Linear;
  e.blend.time = time;
  return e;
}
const std::string any(kAnyCamera);
}  // namespace

// Which entry a switch from one camera to another uses; the time tells the entries apart.
TEST(CameraBlendTest, TheMostSpecificEntryWinsThenTheDefault) {
  struct Case {
    std::string what;
    std::vector<CameraBlendEntry> entries;
    float expectedTime;  // 9: the default
  };
  // The order of rank is exact pair, any-to-B, A-to-any, default. Where entries of different rank
  // compete, the winner stands last in the list, so a search that took the first match would fail.
  const std::vector<Case> cases = {
      {"exact entry", {entry("A", "B", 1)}, 1},
      {"only the reverse direction: default", {entry("B", "A", 1)}, 9},
      {"from any camera to B", {entry(any, "B", 2)}, 2},
      {"from A to any camera", {entry("A", any, 3)}, 3},
      {"exact beats both wildcards",
       {entry(any, "B", 2), entry("A", any, 3), entry("A", "B", 1)},
       1},
      {"any-to-B beats A-to-any", {entry("A", any, 3), entry(any, "B", 2)}, 2},
      {"the first of equal entries", {entry("A", "B", 1), entry("A", "B", 4)}, 1},
      {"other cameras only: default", {entry("C", "B", 1), entry("A", "C", 1)}, 9},
      {"an empty list: default", {}, 9},
  };
  CameraBlendDefinition fallback;
  // Differs from the time of each entry in the table, so falling back cannot be mistaken for a
  // match.
  fallback.time = 9;
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(findBlend(c.entries, fallback, "A", "B").time, c.expectedTime) << c.what;
}

// Weight of the incoming camera at a quarter, half and the end of a 2 s blend.
TEST(CameraBlendTest, StylesShapeTheWeightOverTheBlend) {
  struct Case {
    CameraBlendStyle style;
    float quarter, half;
  };
  // The cubic eases can be checked by hand: EaseIn fits t + t^2 - t^3, at a quarter 0.25 + 0.0625
  // - 0.015625 = 0.296875, and EaseOut fits 2t^2 - t^3, at a quarter 0.125 - 0.015625 = 0.109375.
  // HardOut fits 2t - t^2, at a quarter 0.5 - 0.0625 = 0.4375.
  const std::vector<Case> cases = {
      {CameraBlendStyle::Linear, 0.25f, 0.5f},
      {CameraBlendStyle::EaseInOut, 0.15625f, 0.5f},  // 3t^2 - 2t^3
      {CameraBlendStyle::EaseIn, 0.296875f, 0.625f},  // leaves at speed, eases into the end
      {CameraBlendStyle::EaseOut, 0.109375f, 0.375f},
      {CameraBlendStyle::HardIn, 0.0625f, 0.25f},  // t^2
      {CameraBlendStyle::HardOut, 0.4375f, 0.75f},
      {CameraBlendStyle::Cut, 1.f, 1.f},
  };
  for (const auto& c : cases) {
    CameraBlendDefinition d;
    d.style = c.style;
    d.time = 2.f;
    // Indexed by the enum's value, so the names have to stand in the order of the enumerators.
    const auto name = engine::EnumNames<CameraBlendStyle>::names[int(c.style)];
    EXPECT_NEAR(d.weightAt(0.f), c.style == CameraBlendStyle::Cut ? 1.f : 0.f, 1e-6f) << name;
    EXPECT_NEAR(d.weightAt(0.5f), c.quarter, 1e-6f) << name;
    EXPECT_NEAR(d.weightAt(1.f), c.half, 1e-6f) << name;
    EXPECT_FLOAT_EQ(d.weightAt(2.f), 1.f) << name;
    // Beyond the end the weight stays at 1 and does not overshoot.
    EXPECT_FLOAT_EQ(d.weightAt(5.f), 1.f) << name;
  }
}

TEST(CameraBlendTest, ACustomCurveIsStretchedOverTheBlendAndANonPositiveTimeCuts) {
  CameraBlendDefinition d;
  d.style = CameraBlendStyle::Custom;
  d.time = 1.f;
  // Read without stretching, this curve would give 0.25 / 4 = 0.0625 at a quarter second.
  d.customCurve.curve = engine::tween::AnimationCurve::linear(0.f, 0.f, 4.f, 1.f);
  EXPECT_NEAR(d.weightAt(0.25f), 0.25f, 1e-5f);  // key range 0..4 maps onto 0..1 s
  EXPECT_NEAR(d.weightAt(0.5f), 0.5f, 1e-5f);
  d.customCurve.curve = {};  // no curve: eases in and out
  EXPECT_NEAR(d.weightAt(0.25f), 0.15625f, 1e-6f);
  d.style = CameraBlendStyle::Linear;
  // Zero and negative times both count as a cut, with full weight from the first moment.
  for (float t : {0.f, -0.05f}) {
    d.time = t;
    EXPECT_TRUE(d.isCut()) << t;
    EXPECT_FLOAT_EQ(d.weightAt(0.f), 1.f) << t;
  }
}
