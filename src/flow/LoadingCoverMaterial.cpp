/*
 * Turns two named material values into the layout of four bars around a central hole. Each
 * accepted value is stored and followed by layout, which asks hole for the open rectangle and
 * anchors the bars to its edges.
 */
#include "flow/LoadingCoverMaterial.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void LoadingCoverMaterial::reflect(engine::FieldIO& io) {
  engine::field(io, "top", top);
  engine::field(io, "bottom", bottom);
  engine::field(io, "left", left);
  engine::field(io, "right", right);
  engine::field(io, "caption", caption);
  engine::field(io, "captionMaxScale", captionMaxScale);
}

void LoadingCoverMaterial::awake() { layout(); }

void LoadingCoverMaterial::setMaterialFloat(std::string_view property, float value) {
  if (property != "_Scale") return;
  // A negative scale would turn the hole inside out, so it stops at 0, fully closed.
  scale_ = std::max(value, 0.f);
  layout();
}

std::optional<float> LoadingCoverMaterial::materialFloat(std::string_view property) const {
  if (property == "_Scale") return scale_;
  return std::nullopt;
}

void LoadingCoverMaterial::setMaterialVector(std::string_view property, const glm::vec4& value) {
  if (property != "_Tiling") return;
  tiling_ = value;
  layout();
}

std::optional<glm::vec4> LoadingCoverMaterial::materialVector(std::string_view property) const {
  if (property == "_Tiling") return tiling_;
  return std::nullopt;
}

LoadingCoverMaterial::Hole LoadingCoverMaterial::hole() const {
  // The hole's side is a fraction of the cover's longer side, so that a scale of 1 opens the
  // cover fully on any window shape.
  const float aspect = tiling_.y > 0.f ? tiling_.y : 1.f;
  const float longer = std::max(1.f, aspect);
  // With tiling_.y 0.5 and scale 0.4, hx is 0.2 and hy is 0.4: the hole is 0.4 by 0.8 of the
  // cover, square on screen. The cap at 0.5 keeps it inside the cover.
  const float hx = std::min(scale_ * 0.5f * longer, 0.5f);
  const float hy = std::min(scale_ * 0.5f * longer / aspect, 0.5f);
  return {0.5f - hx, 0.5f - hy, 0.5f + hx, 0.5f + hy};
}

void LoadingCoverMaterial::layout() {
  const Hole h = hole();
  auto place = [](const engine::Ref<engine::ui::RectTransform>& bar, glm::vec2 min, glm::vec2 max) {
    auto* rt = bar.get();
    if (!rt) return;
    const bool visible = max.x > min.x && max.y > min.y;
    rt->gameObject().setActive(visible);
    if (!visible) return;
    rt->setAnchors(min, max);
    rt->setOffsets({0.f, 0.f}, {0.f, 0.f});
  };
  // Top and bottom take the full width, left and right only the hole's height, so no bars overlap.
  // At scale 0 the side bars have no height and are switched off.
  place(top, {0.f, h.maxY}, {1.f, 1.f});
  place(bottom, {0.f, 0.f}, {1.f, h.minY});
  place(left, {0.f, h.minY}, {h.minX, h.maxY});
  place(right, {h.maxX, h.minY}, {1.f, h.maxY});
  if (auto* c = caption.get()) c->setActive(scale_ <= captionMaxScale);
}
