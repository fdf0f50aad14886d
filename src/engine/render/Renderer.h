#pragma once
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderStats.h"
#include "engine/render/TextureStore.h"
#include "engine/render/UiViewport.h"

struct ImGuiContext;

namespace engine::render {

struct RendererOptions {
  std::string uiFontPath;        // empty: DejaVu Sans Bold if installed, else ImGui's own font
  float uiFontPixelSize = 64.f;  // atlas size; text scales from it
  glm::vec2 designSize = UiViewport::kDesignSize;
  bool clipUiToDesignArea = true;  // nothing of the UI outside the letterboxed area
};

// OpenGL 3.3 renderer of a RenderFrame: lit, fogged scene items (instanced by
// mesh and texture), camera-facing particles, then the design-space UI, then
// the F3 overlay. Needs a current GL 3.3 context (platform::Window) for its
// whole life; destroy it before the window.
class Renderer {
 public:
  static std::unique_ptr<Renderer> create(const RendererOptions& options = {},
                                          std::string* error = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  MeshId createMesh(const MeshData& data);  // none when the data is unusable
  void destroyMesh(MeshId id);

  TextureId loadTexture(const std::string& path, const TextureOptions& o = {});  // PNG, JPEG, ...
  TextureId createTexture(int width, int height, const uint8_t* rgba, const TextureOptions& o = {});
  void destroyTexture(TextureId id);
  TextureId builtinTexture(BuiltinTexture t) const;
  glm::ivec2 textureSize(TextureId id) const;

  // Draws into the current framebuffer (the window's back buffer).
  void render(const RenderFrame& frame, int widthPx, int heightPx);
  const RenderStats& lastStats() const;

  // The last rendered frame; call before swapping buffers.
  Image readPixels() const;
  bool writePng(const std::string& path) const;

  // Text size in design pixels, laid out as the UI draws it.
  glm::vec2 measureText(std::string_view text, float size, float wrapWidth = 0.f) const;
  UiViewport uiViewport(int widthPx, int heightPx) const;

  // F3 overlay. The game reports its frame and simulation time; the render
  // time is measured here.
  void setOverlayVisible(bool on);
  bool overlayVisible() const;
  void toggleOverlay() { setOverlayVisible(!overlayVisible()); }
  void reportFrameTimes(double frameMs, double simMs);

  // Debug tools may draw ImGui windows of their own: the callback runs inside
  // the renderer's ImGui frame, after the game UI, before the overlay.
  void setDebugUi(std::function<void()> callback);
  ImGuiContext* imguiContext() const;

 private:
  Renderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::render
