/*
 * Runs short hand-made sample arrays through the resamplers and compares every output value. One
 * table covers pitch, looping and the end of a clip; the other test covers stereo and a position
 * carried from call to call.
 */
#include "engine/audio/Resampler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine::audio;

TEST(Resampler, StepsThroughTheClipAtThePitch) {
  const std::vector<int16_t> src = {0, 100, 200, 300};  // mono
  struct Case {
    double step;
    bool loop;
    std::vector<int16_t> out;
    size_t audible;
  };
  const Case cases[] = {
      {1.0, false, {0, 100, 200, 300, 0, 0}, 4}, {0.5, false, {0, 50, 100, 150, 200, 250}, 6},
      {2.0, false, {0, 200, 0, 0, 0, 0}, 2},     {1.0, true, {0, 100, 200, 300, 0, 100}, 6},
      {0.0, false, {0, 0, 0, 0, 0, 0}, 6},  // pitch 0 holds the first sample
  };
  for (const Case& c : cases) {
    // Filled with 999 so that an output sample left unwritten shows up; past the end of the clip
    // zeros are expected.
    std::vector<int16_t> out(6, 999);
    double pos = 0;
    const size_t audible =
        resampleS16(src.data(), src.size(), 1, pos, c.step, c.loop, out.data(), out.size());
    EXPECT_EQ(out, c.out) << "step " << c.step << " loop " << c.loop;
    EXPECT_EQ(audible, c.audible) << "step " << c.step;
  }
}

TEST(Resampler, KeepsChannelsApartAndContinuesAcrossCalls) {
  const std::vector<float> src = {0.f, 1.f, 0.5f, -1.f, 1.f, 0.f};  // stereo, 3 frames
  std::vector<float> a(4), b(4);
  double pos = 0;
  resampleF32(src.data(), 3, 2, pos, 1.0, false, a.data(), 2);
  // Goes on from position 2: the last frame (1, 0) comes out, then a silent one. The position
  // stops at the clip's end, 3, instead of running on to 4.
  resampleF32(src.data(), 3, 2, pos, 1.0, false, b.data(), 2);
  EXPECT_EQ(a, (std::vector<float>{0.f, 1.f, 0.5f, -1.f}));
  EXPECT_EQ(b, (std::vector<float>{1.f, 0.f, 0.f, 0.f}));
  EXPECT_DOUBLE_EQ(pos, 3.0);
}
