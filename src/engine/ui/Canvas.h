#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEnums.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class UiContext;

// The root of a UI tree: a 1080 x 1920 design canvas scaled to fit the window. Window pixels
// (top-left origin, y down) map to design pixels by windowToDesign. The window size comes from
// setScreenSize, or else from UiContext::screenSize() (set by the platform on resize).
// Root canvases draw in sortingOrder (then scene order); a canvas under another canvas is laid
// out as a plain element. Adds a RectTransform to its object when there is none.
//
// A WorldSpace canvas is a board of its RectTransform's size (design pixels) in the 3D world:
// one design pixel is lossyScale.x world units of its object, whose position is the board's
// pivot. It is drawn facing the screen where the camera's projection (UiContext::worldToScreen)
// puts that point, scaled by the distance, and not at all while the point cannot be seen.
class Canvas : public Component {
 public:
  glm::vec2 referenceResolution = kDesignSize;
  CanvasScaleMode scaleMode = CanvasScaleMode::Fit;
  int sortingOrder = 0;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;

  void reflect(FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // Canvases of the current engine that are enabled on active objects, in no set order.
  static std::vector<Canvas*> enabledCanvases();
  static void enabledCanvases(std::vector<Canvas*>& out);  // into a list of the caller's

  void setScreenSize(glm::vec2 windowPixels) { screenSize_ = windowPixels; }
  glm::vec2 screenSize() const;  // the window size in use

  // Design pixels per window pixel, and where design (0, 0) lands in the window.
  float scaleFactor() const;
  glm::vec2 windowOffset() const;
  glm::vec2 windowToDesign(glm::vec2 windowPx) const;
  glm::vec2 designToWindow(glm::vec2 design) const;
  // The design-space rectangle the canvas covers: (0, 0)-(1080, 1920) when fitted; wider or
  // taller when expanded to a window of another shape.
  Rect designArea() const;

  bool isRootCanvas() const;
  RectTransform::Frame rootFrame() const;
  // A world-space canvas's frame in design space, none while its point cannot be seen (always
  // none for a screen-space canvas).
  std::optional<RectTransform::Frame> worldFrame() const;
  bool isShown() const { return renderMode == CanvasRenderMode::ScreenSpace || worldFrame(); }

 private:
  glm::vec2 screenSize_{0.f};
  // The engine's UI context, looked up once it exists (read every frame, through scaleFactor).
  mutable const UiContext* context_ = nullptr;
};

}  // namespace engine::ui
