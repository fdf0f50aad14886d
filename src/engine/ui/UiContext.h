#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "engine/ui/Localization.h"
#include "engine/ui/UiGeometry.h"

namespace engine {
class Engine;
}

namespace engine::ui {

// What the UI needs from the rest of the engine, one per engine (an engine service, so it
// lives as long as the engine and survives scene loads): the window size, sprite sizes,
// the camera's projection for world labels, and the localization tables.
class UiContext {
 public:
  static UiContext& of(Engine& engine);  // made on first use
  static UiContext& current();           // of the current engine
  static UiContext* find();              // none when there is no engine or none was made yet

  // Window size in pixels; every canvas without its own size uses it.
  void setScreenSize(glm::vec2 windowPixels) { screenSize_ = windowPixels; }
  glm::vec2 screenSize() const { return screenSize_; }

  // Native sprite sizes in pixels (for Image::setNativeSize and preserveAspect).
  using SpriteSizeLookup = std::function<std::optional<glm::vec2>(const std::string& sprite)>;
  void setSpriteSizeLookup(SpriteSizeLookup lookup) { spriteSizes_ = std::move(lookup); }
  std::optional<glm::vec2> spriteSize(const std::string& sprite) const;

  // World position -> window pixels (top-left origin, y down); none when it cannot be seen
  // (behind the camera). Set by the camera layer.
  using WorldToScreen = std::function<std::optional<glm::vec2>(const glm::vec3& world)>;
  void setWorldToScreen(WorldToScreen projection) { worldToScreen_ = std::move(projection); }
  const WorldToScreen& worldToScreen() const { return worldToScreen_; }

  Localization& localization() { return localization_; }

 private:
  glm::vec2 screenSize_ = kDesignSize;
  SpriteSizeLookup spriteSizes_;
  WorldToScreen worldToScreen_;
  Localization localization_;
};

}  // namespace engine::ui
