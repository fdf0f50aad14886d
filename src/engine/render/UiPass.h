#pragma once
#include <glm/vec2.hpp>
#include <string_view>

#include "engine/render/UiDrawList.h"
#include "engine/render/UiViewport.h"

struct ImDrawList;
struct ImFont;

namespace engine::render {

class TextureStore;

// Turns a UiDrawList into ImGui draw-list geometry (window pixels), using
// ImGui's font atlas for text. No ImGui widgets are involved.
class UiPass {
 public:
  // Returns the number of commands drawn.
  static int build(const UiDrawList& list, ImDrawList& out, const UiViewport& vp,
                   const TextureStore& textures, ImFont* font, bool clipToDesignArea);

  // Size of a text block in design pixels, as build() lays it out.
  static glm::vec2 measure(ImFont* font, std::string_view text, float size, float wrapWidth);
};

}  // namespace engine::render
