#pragma once
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// Turns the scene into the renderer's frame description: the main camera's view, the first
// light, the fog settings and every enabled mesh renderer of an active object.
class SceneRenderer {
 public:
  // Loads a texture by content path; the app gives the renderer's loader, tests leave it out.
  std::function<render::TextureId(const std::string&)> loadTexture;
  // Extra producers (particles, UI) add to the frame after the meshes.
  std::vector<std::function<void(render::RenderFrame&)>> producers;

  void collect(Engine& e, render::RenderFrame& frame);
  size_t lastItemCount() const { return lastItems_; }

 private:
  size_t lastItems_ = 0;
};

void registerRenderSceneTypes(TypeRegistry& types);

}  // namespace engine
