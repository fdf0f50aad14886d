/*
 * Maps between window pixels and a canvas's design units, and keeps the list of enabled canvases
 * as an engine service. The scale and offset derive from the screen size and the reference
 * resolution, and the conversions in both directions build on them. A root frame then places the
 * canvas rectangle in design space, either over the design area or, for a world-space canvas, at
 * its projected position.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UiContext.h"

namespace engine::ui {

void Canvas::reflect(FieldIO& io) {
  field(io, "referenceResolution", referenceResolution);
  field(io, "scaleMode", scaleMode);
  field(io, "sortingOrder", sortingOrder);
  field(io, "renderMode", renderMode);
}

void Canvas::awake() {
  if (!getComponent<RectTransform>()) gameObject().addComponent<RectTransform>();
}

namespace {
// The enabled canvases of one engine, in the order they were enabled (an engine service).
struct EnabledCanvases {
  std::vector<Ref<Canvas>> list;
};
}  // namespace

void Canvas::onEnable() { Engine::get().service<EnabledCanvases>().list.push_back(ref<Canvas>()); }

void Canvas::onDisable() {
  // With no current engine there is no list to clean. Dead references are dropped in the same
  // pass.
  if (auto* e = Engine::current())
    std::erase_if(e->service<EnabledCanvases>().list,
                  [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

std::vector<Canvas*> Canvas::enabledCanvases() {
  std::vector<Canvas*> out;
  enabledCanvases(out);
  return out;
}

void Canvas::enabledCanvases(std::vector<Canvas*>& out) {
  out.clear();
  Engine* engine = Engine::current();
  // Looks the service up without creating it, so a query before the first canvas is enabled gives
  // an empty result.
  auto* enabled = engine ? engine->findService<EnabledCanvases>() : nullptr;
  if (!enabled) return;
  std::erase_if(enabled->list, [](const Ref<Canvas>& c) { return !c; });
  for (auto& c : enabled->list)
    if (c->isActiveAndEnabled()) out.push_back(c.get());
}

glm::vec2 Canvas::screenSize() const {
  // A size set on the canvas wins, then the UI context's, which is cached once found, and last the
  // reference resolution, which gives scale 1.
  if (screenSize_.x > 0.f && screenSize_.y > 0.f) return screenSize_;
  if (!context_) context_ = UiContext::find();
  if (context_) return context_->screenSize();
  return referenceResolution;
}

float Canvas::scaleFactor() const {
  const glm::vec2 s = screenSize();
  if (s.x <= 0.f || s.y <= 0.f || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f)
    return 1.f;
  // The smaller ratio keeps the whole reference area on screen. A 1920x1080 reference on a
  // 1280x1024 screen gives min(0.667, 0.948) = 0.667.
  return std::min(s.x / referenceResolution.x, s.y / referenceResolution.y);
}

glm::vec2 Canvas::windowOffset() const {
  // Centres the scaled reference area. In that example it covers 1280x720, so the offset is (0,
  // 152).
  return (screenSize() - referenceResolution * scaleFactor()) * 0.5f;
}

glm::vec2 Canvas::windowToDesign(glm::vec2 p) const { return (p - windowOffset()) / scaleFactor(); }
glm::vec2 Canvas::designToWindow(glm::vec2 d) const { return windowOffset() + d * scaleFactor(); }

Rect Canvas::designArea() const {
  if (scaleMode == CanvasScaleMode::Fit) return {{0.f, 0.f}, referenceResolution};
  // Outside Fit the area also takes in the margins: the same example runs from (0, -228) to (1920,
  // 1308).
  return {windowToDesign({0.f, 0.f}), windowToDesign(screenSize())};
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

RectTransform::Frame Canvas::rootFrame() const {
  if (renderMode == CanvasRenderMode::WorldSpace) {
    if (auto f = worldFrame()) return *f;
    RectTransform::Frame none;  // nothing of it can be seen
    // Zero axes collapse the frame to a point.
    none.toDesign.x = none.toDesign.y = {0.f, 0.f};
    return none;
  }
  const Rect area = designArea();
  const glm::vec2 size = area.size();
  glm::vec2 pivot(0.5f);
  if (auto* rt = getComponent<RectTransform>()) pivot = rt->pivot;
  RectTransform::Frame f;
  f.rect = {-pivot * size, (glm::vec2(1.f) - pivot) * size};
  f.toDesign.x = {1.f, 0.f};
  f.toDesign.y = {0.f, -1.f};
  // The y axis is flipped, hence 1 - pivot.y. A pivot of (0.5, 0.25) in a 1920x1080 area lands at
  // (960, 810).
  f.toDesign.t = area.min + glm::vec2(pivot.x * size.x, (1.f - pivot.y) * size.y);
  return f;
}

}  // namespace engine::ui

namespace engine::ui {

std::optional<RectTransform::Frame> Canvas::worldFrame() const {
  if (renderMode != CanvasRenderMode::WorldSpace) return std::nullopt;
  auto* ctx = UiContext::find();
  if (!ctx || !ctx->worldToScreen()) return std::nullopt;
  auto* rt = getComponent<RectTransform>();
  const glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(100.f);
  const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
  // The board's pivot and a point half its width along its own right, both projected: their
  // distance on the screen over that half width is the board's scale.
  const glm::vec3 origin = transform().position();
  // The floor of 1 keeps the division below away from zero for a board without width.
  const float halfWidth = std::max(size.x * 0.5f, 1.f);
  const glm::vec3 side = origin + transform().right() * (transform().lossyScale().x * halfWidth);
  const auto a = ctx->worldToScreen()(origin);
  const auto b = ctx->worldToScreen()(side);
  if (!a || !b) return std::nullopt;
  const glm::vec2 pivotDesign = windowToDesign(*a);
  // If the half width is 100 and the projected points lie 50 design units apart, k is 0.5. It
  // serves both axes, so the board is drawn upright and evenly scaled.
  const float k = glm::length(windowToDesign(*b) - pivotDesign) / halfWidth;
  RectTransform::Frame f;
  f.rect = {-pivot * size, (glm::vec2(1.f) - pivot) * size};
  f.toDesign.x = {k, 0.f};
  f.toDesign.y = {0.f, -k};
  f.toDesign.t = pivotDesign;
  return f;
}

}  // namespace engine::ui
