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
}

void WorldLabel::onDisable() {
  // A switched-off label does not hold its element hidden.
  if (auto* rt = getComponent<RectTransform>()) rt->setHidden(false);
}

bool WorldLabel::refresh() {
  auto* rt = getComponent<RectTransform>();
  if (!rt) return false;
  std::optional<glm::vec2> window;
  if (auto* t = target.get()) {
    const glm::vec3 world = t->position() + worldOffset;
    if (projection_) {
      window = projection_(world);
    } else if (auto* ctx = UiContext::find(); ctx && ctx->worldToScreen()) {
      window = ctx->worldToScreen()(world);
    }
  }
  Canvas* canvas = rt->rootCanvas();
  shown_ = window && canvas;
  rt->setHidden(!shown_);
  if (!shown_) return false;
  rt->setDesignPosition(canvas->windowToDesign(*window));
  rt->setAnchoredPosition(rt->anchoredPosition() + screenOffset);
  return true;
}

}  // namespace engine::ui
