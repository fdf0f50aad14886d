/*
 * Builds successive half-size images, each from the one before, until both sides are 1. A 5x3
 * texture gives 2x1 and then 1x1; a 1x1 or invalid input gives an empty list.
 */
#include "engine/render/MipChain.h"

#include <algorithm>

namespace engine::render {

namespace {

Image halve(int w, int h, const uint8_t* src) {
  Image out;
  out.width = std::max(1, w / 2);
  out.height = std::max(1, h / 2);
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  // Clamping matters when one side is already 1: the same row or column is then read twice.
  auto texel = [&](int x, int y) {
    return src + (static_cast<size_t>(std::min(y, h - 1)) * w + std::min(x, w - 1)) * 4;
  };
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* block[4] = {texel(2 * x, 2 * y), texel(2 * x + 1, 2 * y),
                                 texel(2 * x, 2 * y + 1), texel(2 * x + 1, 2 * y + 1)};
      unsigned alpha = 0, weighted[3] = {0, 0, 0}, plain[3] = {0, 0, 0};
      for (const uint8_t* t : block) {
        alpha += t[3];
        for (int c = 0; c < 3; ++c) {
          weighted[c] += unsigned(t[c]) * t[3];
          plain[c] += t[c];
        }
      }
      uint8_t* d = out.rgba.data() + (static_cast<size_t>(y) * out.width + x) * 4;
      for (int c = 0; c < 3; ++c)
        d[c] = uint8_t(alpha > 0 ? (weighted[c] + alpha / 2) / alpha : (plain[c] + 2) / 4);
      d[3] = uint8_t((alpha + 2) / 4);
    }
  return out;
}

}  // namespace

std::vector<Image> mipLevelsBelow(int width, int height, const uint8_t* rgba) {
  std::vector<Image> levels;
  if (width <= 0 || height <= 0 || !rgba) return levels;
  int w = width, h = height;
  const uint8_t* src = rgba;
  while (w > 1 || h > 1) {
    levels.push_back(halve(w, h, src));
    w = levels.back().width;
    h = levels.back().height;
    // Set after push_back, once halve has finished reading the previous level.
    src = levels.back().rgba.data();
  }
  return levels;
}

}  // namespace engine::render
