#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// Turns the scene into the renderer's frame description: the main camera's view, the first
// light, the fog settings and every enabled mesh renderer of an active object. With a
// visibility optimiser that knows a camera, meshes outside that camera's view are left out.
class SceneRenderer {
 public:
  // Loads a texture by content path; the app gives the renderer's loader, tests leave it out.
  // Each path is loaded once and shared by every renderer showing it.
  std::function<render::TextureId(const std::string&)> loadTexture;
  // Extra producers (particles, UI) add to the frame after the meshes.
  std::vector<std::function<void(render::RenderFrame&)>> producers;
  // Width / height of the picture, for culling; 0 while unknown (nothing is culled sideways).
  float aspect = 0.f;

  void collect(Engine& e, render::RenderFrame& frame);
  size_t lastItemCount() const { return lastItems_; }
  // Meshes the visibility optimiser left out of the last frame.
  size_t lastCulledCount() const { return lastCulled_; }

 private:
  render::TextureId texture(const std::string& path);

  size_t lastItems_ = 0;
  size_t lastCulled_ = 0;
  std::unordered_map<std::string, render::TextureId> textures_;
};

}  // namespace engine
