#pragma once
#include <functional>
#include <string>

#include "engine/render/RenderFrame.h"
#include "engine/ui/DrawList.h"

namespace engine {
class Engine;

// Hands the UI toolkit's draw list to the renderer, and the renderer's view of the world to the
// UI toolkit (screen size, world-to-screen projection for labels over scene objects).
class UiRenderBridge {
 public:
  // Sprite names to textures (content/sprites/<name>.png in the game; none in tests).
  std::function<render::TextureId(const std::string&)> spriteTexture;

  // Before the frame's update: tells the UI the window size and how to project the world.
  void prepare(Engine& e, glm::vec2 windowPixels);
  // After the update: appends the UI to the frame.
  void append(Engine& e, render::RenderFrame& frame);
  static void convert(const ui::DrawList& in, render::UiDrawList& out,
                      const std::function<render::TextureId(const std::string&)>& sprites);
};

}  // namespace engine
