#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

// One element met by the walk over the UI, in draw order.
struct ElementVisit {
  GameObject& object;
  const Canvas& canvas;  // its root canvas
  const RectTransform::Frame& frame;
  const GroupState& group;
  bool clipped;
  const Rect& clip;  // design pixels, when clipped
};

// Root canvases that are active and enabled, in draw order (sortingOrder, then scene order).
std::vector<Canvas*> rootCanvases(Engine& engine);
// The same into a list of the caller's (no allocation once it has room).
void rootCanvases(Engine& engine, std::vector<Canvas*>& out);
// Visits every active, not hidden element under the root canvases: parents before children,
// siblings in order, so a later visit draws over an earlier one.
void walkUi(Engine& engine, const std::function<void(const ElementVisit&)>& visit);

// The frame's drawing.
DrawList collectDrawList(Engine& engine);

struct RaycastHit {
  GameObject* object = nullptr;  // valid until the hierarchy changes
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  glm::vec2 designPoint{0.f};  // the window point in that canvas's design space
};
// Raycast targets under a window point, top-most first. Inactive objects, disabled graphics,
// groups that do not block raycasts and points outside a mask are skipped.
std::vector<RaycastHit> raycastAll(Engine& engine, glm::vec2 windowPoint);

}  // namespace engine::ui
