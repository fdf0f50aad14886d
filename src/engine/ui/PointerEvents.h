#pragma once
#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// A pointer (finger or mouse) as the handlers see it. Positions and deltas are design pixels
// (top-left origin, y down) of the canvas the pointer pressed in.
struct PointerEventData {
  int fingerId = 0;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};          // since the previous event of this pointer
  glm::vec2 pressPosition{0.f};  // where it went down
  glm::vec2 windowPosition{0.f};
  bool dragging = false;
  Ref<GameObject> pressed;  // the object that took the press, if any
  Ref<GameObject> hovered;  // the top-most raycast target under the pointer, if any
};

// Handlers are components implementing these; the EventSystem finds the first enabled one on
// the hit object or its ancestors.
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void onPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void onPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void onPointerClick(PointerEventData& e) = 0;
};
// A drag begins on the move that crosses the threshold; that move's delta comes again with the
// onDrag that follows at once, so sum deltas in onDrag only.
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void onDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void onEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine::ui
