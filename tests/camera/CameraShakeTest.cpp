/*
 * Shakes the cameras of a DirectorWorld and reads the result from the cameras' noise gains and
 * from ShakeAmplitude(). A shake sets amplitude and frequency at once; then, as run() moves time
 * on, the amplitude falls in a straight line to 0 while the frequency keeps its value. Table cases
 * build a new world each, so a shake cannot carry over into the next one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DirectorWorld.h"
#include "engine/feedback/FeedbackServices.h"

namespace {
using T = TARGET_CAMERA;
// ShakeCamera() has an effect on these three; the last test goes through the remaining cameras and
// expects nothing from them.
constexpr T kShakable[] = {T::NORMAL_CAMERA, T::BOSS_ZOOMING_CAMERA, T::BOSS_FIGHTING_CAMERA};
}  // namespace

// A shake of (intensity, frequency, duration) fades linearly: the amplitude at fractions of its
// duration, on the noise of the camera and as the director reports it.
TEST(CameraShakeTest, AShakeFadesLinearlyToNothing) {
  struct Case {
    T camera;
    float intensity, frequency, duration;
  };
  const std::vector<Case> cases = {
      {T::NORMAL_CAMERA, 6.f, 5.f, 0.5f},
      {T::BOSS_ZOOMING_CAMERA, 3.f, 3.f, 1.5f},
      {T::BOSS_FIGHTING_CAMERA, 1.f, 3.f, 0.25f},
  };
  for (const auto& c : cases) {
    DirectorWorld w;
    w.cams->ShakeCamera(c.camera, c.intensity, c.frequency, c.duration);
    auto& noise = w.noise(c.camera);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, c.intensity);
    EXPECT_FLOAT_EQ(noise.frequencyGain, c.frequency);
    for (float fraction : {0.25f, 0.5f, 0.75f}) {
      // Each pass moves on by a quarter of the duration, so the time run matches fraction. For 6
      // over 0.5 s, the passes end at 0.125, 0.25 and 0.375 s with 4.5, 3 and 1.5.
      w.run(c.duration * 0.25f);
      const float expected = c.intensity * (1.f - fraction);
      EXPECT_NEAR(noise.amplitudeGain, expected, 1e-4f) << c.duration << " at " << fraction;
      EXPECT_NEAR(w.cams->ShakeAmplitude(c.camera), expected, 1e-4f);
    }
    // Half a duration from the 0.75 mark ends at 1.25 durations, so the amplitude must stop at 0
    // and not run on below it.
    w.run(c.duration * 0.5f);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 0.f);
    EXPECT_FLOAT_EQ(noise.frequencyGain, c.frequency);  // the frequency stays as set
    // The other shakable cameras were not touched (their noise is held at rest).
    for (T other : kShakable) {
      if (other != c.camera) {
        EXPECT_FLOAT_EQ(w.noise(other).amplitudeGain, 0.f);
      }
    }
  }
}

TEST(CameraShakeTest, ASecondShakeReplacesTheFirstAndRestartsTheFade) {
  DirectorWorld w;
  auto& noise = w.noise(T::NORMAL_CAMERA);
  w.cams->ShakeCamera(T::NORMAL_CAMERA, 6.f, 5.f, 0.5f);
  w.run(0.25f);
  ASSERT_NEAR(noise.amplitudeGain, 3.f, 1e-4f);
  // Comes 0.25 s into a fade that would end 0.25 s later. Half a second on, that old end has
  // passed, yet 2 * (1 - 0.5 / 1) = 1 must remain, so the old fade may no longer act on the noise.
  w.cams->ShakeCamera(T::NORMAL_CAMERA, 2.f, 1.f, 1.f);
  EXPECT_FLOAT_EQ(noise.amplitudeGain, 2.f);
  EXPECT_FLOAT_EQ(noise.frequencyGain, 1.f);
  w.run(0.5f);
  EXPECT_NEAR(noise.amplitudeGain, 1.f, 1e-4f);  // half of the second, not the first's end
  w.run(0.5f);
  EXPECT_FLOAT_EQ(noise.amplitudeGain, 0.f);
}

// Each named shake: the cameras it shakes with its amplitude and frequency, and its duration
// (about half way through, the amplitude has lost that share).
TEST(CameraShakeTest, TheNamedShakesUseTheirSettings) {
  struct Case {
    std::string what;
    std::function<void(DirectorWorld&)> shake;
    std::vector<T> cameras;
    float amplitude, frequency, duration;
  };
  const std::vector<Case> cases = {
      {"medium",
       [](DirectorWorld& w) { w.cams->ShakeMedium(); },
       {T::NORMAL_CAMERA, T::BOSS_FIGHTING_CAMERA},
       6.f,
       5.f,
       0.6f},
      {"small",
       [](DirectorWorld& w) { w.cams->ShakeSmall(); },
       {T::NORMAL_CAMERA, T::BOSS_FIGHTING_CAMERA},
       5.f,
       5.f,
       0.3f},
      {"tiny", [](DirectorWorld& w) { w.cams->ShakeTiny(); }, {T::NORMAL_CAMERA}, 1.f, 3.f, 0.2f},
      {"boss roaring",
       [](DirectorWorld& w) { w.cams->ShakeCameraBossRoaring(); },
       {T::BOSS_ZOOMING_CAMERA},
       2.f,
       4.f,
       1.5f},
      {"boss landed",
       [](DirectorWorld& w) { w.cams->ShakeCameraBossLanded(); },
       {T::NORMAL_CAMERA},
       7.f,
       6.f,
       0.8f},
      {"the test channel",
       [](DirectorWorld& w) { w.shakeNormal->Raise(); },
       {T::NORMAL_CAMERA},
       3.f,
       2.f,
       0.4f},
      {"a feedback sequence's shake, by camera name",
       [](DirectorWorld&) {
         // Goes through the service, not w.cams, so it also checks that the shaker registered
         // there reaches this world's cameras by name.
         engine::feedback::FeedbackServices::cameraShaker()->shake(
             {"BOSS_ZOOMING_CAMERA", 4.f, 2.f, 0.5f});
       },
       {T::BOSS_ZOOMING_CAMERA},
       4.f,
       2.f,
       0.5f},
      {"a feedback sequence's shake, no camera named",
       [](DirectorWorld&) {
         engine::feedback::FeedbackServices::cameraShaker()->shake({"", 1.f, 1.f, 0.5f});
       },
       {T::NORMAL_CAMERA},
       1.f,
       1.f,
       0.5f},
  };
  for (const auto& c : cases) {
    DirectorWorld w;
    c.shake(w);
    const float t0 = w.now();
    for (T cam : kShakable) {
      const bool shaken = std::find(c.cameras.begin(), c.cameras.end(), cam) != c.cameras.end();
      EXPECT_FLOAT_EQ(w.noise(cam).amplitudeGain, shaken ? c.amplitude : 0.f) << c.what;
      EXPECT_FLOAT_EQ(w.noise(cam).frequencyGain, shaken ? c.frequency : 1.f) << c.what;
    }
    w.run(c.duration * 0.5f);  // to the nearest frame
    // run() stops at a whole frame, so the share left is worked out from the clock, not taken as
    // 0.5. The assertion after it keeps the sample near the middle of the fade.
    const float left = 1.f - (w.now() - t0) / c.duration;
    ASSERT_NEAR(left, 0.5f, 0.05f);
    for (T cam : c.cameras)
      EXPECT_NEAR(w.noise(cam).amplitudeGain, c.amplitude * left, 1e-4f) << c.what;
  }
}

TEST(CameraShakeTest, OnlyTheThreeShakableCamerasShake) {
  DirectorWorld w;
  for (int i = 0; i < kCameraCount; ++i) {
    const T t = T(i);
    if (t == T::NORMAL_CAMERA || t == T::BOSS_ZOOMING_CAMERA || t == T::BOSS_FIGHTING_CAMERA)
      continue;
    w.cams->ShakeCamera(t, 5.f, 5.f, 1.f);
    EXPECT_FLOAT_EQ(w.cams->ShakeAmplitude(t), 0.f) << i;
  }
  // A known camera that cannot shake and an unknown name are both ignored; neither may fall back
  // to the normal camera, which the loop below would catch.
  engine::feedback::FeedbackServices::cameraShaker()->shake({"INTRO_CAMERA", 5.f, 5.f, 1.f});
  engine::feedback::FeedbackServices::cameraShaker()->shake({"No Such Camera", 5.f, 5.f, 1.f});
  for (T cam : kShakable) {
    EXPECT_FLOAT_EQ(w.noise(cam).amplitudeGain, 0.f);
    EXPECT_FLOAT_EQ(w.noise(cam).frequencyGain, 1.f);
  }
}
