/*
 * Pins a UI element to a scene object's place on the screen. refresh projects the target's point
 * to window pixels, hides the element when that fails, and otherwise scales it, moves it and adds
 * the screen offset. Placing and scaling both go through project, so they use the same view.
 */
#include "engine/ui/WorldLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiContext.h"

namespace engine::ui {

void WorldLabel::reflect(FieldIO& io) {
  field(io, "target", target);
  field(io, "worldOffset", worldOffset);
  field(io, "screenOffset", screenOffset);
  field(io, "worldHeight", worldHeight);
}

void WorldLabel::onDisable() {
  // A switched-off label does not hold its element hidden.
  if (auto* rt = getComponent<RectTransform>()) rt->setHidden(false);
}

std::optional<glm::vec2> WorldLabel::project(const glm::vec3& world) const {
  // The label's own projection replaces the context's, even for points it reports as unseen.
  if (projection_) return projection_(world);
  if (auto* ctx = UiContext::find(); ctx && ctx->worldToScreen())
    return ctx->worldToScreen()(world);
  return std::nullopt;
}

bool WorldLabel::refresh() {
  auto* rt = getComponent<RectTransform>();
  if (!rt) return false;
  std::optional<glm::vec2> window;
  glm::vec3 world{0.f};
  if (auto* t = target.get()) {
    world = t->position() + worldOffset;
    window = project(world);
  }
  Canvas* canvas = rt->rootCanvas();
  shown_ = window && canvas;
  rt->setHidden(!shown_);
  if (!shown_) return false;
  if (worldHeight > 0.f) scaleToWorldHeight(world, *window);
  rt->setDesignPosition(canvas->windowToDesign(*window));
  // The line above has just set the position anew, so the offset does not build up from one update
  // to the next.
  rt->setAnchoredPosition(rt->anchoredPosition() + screenOffset);
  return true;
}

// The projected height of an upright segment of worldHeight at the label's point, over the
// element's own height.
void WorldLabel::scaleToWorldHeight(const glm::vec3& world, glm::vec2 window) {
  auto* rt = getComponent<RectTransform>();
  const auto top = project(world + glm::vec3(0.f, worldHeight, 0.f));
  const float ownHeight = rt->rect().size().y;
  Canvas* canvas = rt->rootCanvas();
  // With no visible top or no height to divide by, the element keeps its last scale.
  if (!top || ownHeight <= 0.f) return;
  const float designHeight =
      glm::length(canvas->windowToDesign(*top) - canvas->windowToDesign(window));
  // A segment spanning 120 design pixels over an element 60 high gives a scale of 2.
  const float s = designHeight / ownHeight;
  transform().setLocalScale({s, s, 1.f});
}

}  // namespace engine::ui
