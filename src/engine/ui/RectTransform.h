#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

class Canvas;

// The layout rectangle of a UI element, placed in its parent's rectangle by anchors.
//
// Local space has y up and its origin at the element's pivot. The anchored position is the
// Transform's local position (x, y; z is ignored): the pivot's offset from the anchor
// reference point, so layout code and tweens that move local positions move UI elements too.
// The Transform's local scale and rotation apply around the pivot.
// An element is laid out in the nearest ancestor with a RectTransform, or in the root Canvas;
// an element under no canvas is laid out in a virtual 1080 x 1920 design canvas.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle, (0, 0) bottom-left
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};        // fraction of this rectangle, (0, 0) bottom-left
  glm::vec2 sizeDelta{100.f, 100.f};  // size minus the size of the anchor span

  void reflect(FieldIO& io) override;

  // Where this element's local space lands: its transform into design space and its rectangle.
  struct Frame {
    Affine2 toDesign;  // local (y up, pivot origin) -> design pixels (y down)
    Rect rect;         // local rectangle
  };

  glm::vec2 anchoredPosition() const;
  void setAnchoredPosition(glm::vec2 p);
  void setAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent: anchors at the corners, no size difference, no offset.
  void stretchToParent();
  // Offsets of the lower-left and upper-right corners from their anchors.
  void setOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax);

  // Geometry, computed from the parents on each call.
  Rect rect() const;  // local rectangle
  glm::vec2 size() const { return rect().size(); }
  void setSize(glm::vec2 size);  // keeps the anchors
  Frame frame() const;
  Rect designRect() const;        // bounding box in design pixels
  glm::vec2 designPivot() const;  // the pivot in design pixels
  bool containsDesignPoint(glm::vec2 p) const;
  // Moves the element so that its pivot sits at a design-space point.
  void setDesignPosition(glm::vec2 designPoint);
  // The root canvas this element belongs to, if any.
  Canvas* rootCanvas() const;

  // Skipped by drawing and hit tests while it keeps running (world labels off screen).
  void setHidden(bool hidden) { hidden_ = hidden; }
  bool hidden() const { return hidden_; }

  // Layout steps, for the drawing and hit-testing walks.
  Frame frameIn(const Frame& parent) const;
  static Frame frameOf(const GameObject& obj);  // the frame obj's children are laid out in
  static Frame designRootFrame();               // the virtual canvas of elements under none

 private:
  glm::vec2 anchorReference(const Rect& parentRect) const;
  Frame parentFrame() const;
  bool hidden_ = false;
};

}  // namespace engine::ui
