/*
 * Picks the smaller axis ratio as scale and splits the leftover space evenly: 1080x1920 in a
 * 1080x2400 window gives scale 1, offset (0, 240).
 */
#include "engine/render/UiViewport.h"

#include <algorithm>

namespace engine::render {

UiViewport UiViewport::fit(int w, int h, glm::vec2 design) {
  UiViewport v;
  v.designSize = design;
  // Keeps scale 1 for empty sizes, so toDesign does not divide by zero.
  if (w <= 0 || h <= 0 || design.x <= 0 || design.y <= 0) return v;
  v.scale = std::min(static_cast<float>(w) / design.x, static_cast<float>(h) / design.y);
  v.offset = (glm::vec2(static_cast<float>(w), static_cast<float>(h)) - design * v.scale) * 0.5f;
  return v;
}

}  // namespace engine::render
