/*
 * Checks the smaller images made from a texture: their sizes down to one pixel, and how colour is
 * averaged where texels are transparent.
 */
#include <gtest/gtest.h>

#include "engine/render/MipChain.h"

using engine::render::Image;
using engine::render::mipLevelsBelow;

TEST(MipChain, HalvesDownToOnePixelWhateverTheShape) {
  struct Case {
    int w, h;
    std::vector<std::pair<int, int>> sizes;
  };
  // Each side is halved, rounding down but never below 1, so 5x3 gives 2x1 and then 1x1. A 1x1
  // source has nothing below it.
  const Case cases[] = {
      {4, 4, {{2, 2}, {1, 1}}},
      {5, 3, {{2, 1}, {1, 1}}},
      {1, 8, {{1, 4}, {1, 2}, {1, 1}}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> px(size_t(c.w) * c.h * 4, 200);
    const auto levels = mipLevelsBelow(c.w, c.h, px.data());
    ASSERT_EQ(levels.size(), c.sizes.size()) << c.w << "x" << c.h;
    for (size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.w << "x" << c.h << " level " << i + 1;
      EXPECT_EQ(levels[i].height, c.sizes[i].second) << c.w << "x" << c.h << " level " << i + 1;
      EXPECT_EQ(levels[i].at(0, 0), glm::u8vec4(200)) << "a flat image stays flat";
    }
  }
}

// A white texel beside a see-through black one: the average is half as opaque, still white.
TEST(MipChain, SeeThroughTexelsDoNotDarkenTheColour) {
  const uint8_t px[] = {255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0};
  const auto levels = mipLevelsBelow(2, 2, px);
  ASSERT_EQ(levels.size(), 1u);
  // Alpha is the plain mean, 510 / 4 = 127.5, rounded to 128. Colour is weighted by alpha, so the
  // clear black texels add nothing; a plain mean would give grey.
  EXPECT_EQ(levels[0].at(0, 0), glm::u8vec4(255, 255, 255, 128));
}
