#pragma once
#include <glm/vec2.hpp>

namespace engine::render {

// Where the design space lands in a window: uniformly scaled to fit and
// centred (letterboxed). Also turns window pixels (touches) back into design
// coordinates for hit tests.
struct UiViewport {
  static constexpr glm::vec2 kDesignSize{1080.f, 1920.f};

  float scale = 1.f;
  glm::vec2 offset{0.f};  // window pixels of design (0,0)
  glm::vec2 designSize = kDesignSize;

  static UiViewport fit(int windowWidthPx, int windowHeightPx, glm::vec2 designSize = kDesignSize);

  glm::vec2 toWindow(glm::vec2 design) const { return offset + design * scale; }
  glm::vec2 toDesign(glm::vec2 window) const { return (window - offset) / scale; }
  glm::vec2 windowMin() const { return offset; }
  glm::vec2 windowMax() const { return offset + designSize * scale; }
};

}  // namespace engine::render
