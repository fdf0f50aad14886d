/*
 * Turns an image's settings into one draw command, starting from Graphic's baseCommand and adding
 * sprite, fill and corner fields. Sprite sizes come from the UiContext; when the context or the
 * size is missing, setNativeSize reports false and drawnRect keeps the element's rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UiContext.h"

namespace engine::ui {

void Image::reflect(FieldIO& io) {
  Graphic::reflect(io);
  field(io, "sprite", sprite);
  field(io, "imageType", imageType);
  field(io, "fillMethod", fillMethod);
  field(io, "fillOrigin", fillOrigin);
  field(io, "fillClockwise", fillClockwise);
  field(io, "preserveAspect", preserveAspect);
  field(io, "cornerRadius", cornerRadius);
  // Goes through the setter so that a value read in is clamped too.
  float amount = fillAmount_;
  field(io, "fillAmount", amount);
  setFillAmount(amount);
}

void Image::setFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

bool Image::setNativeSize() {
  auto* ctx = UiContext::find();
  auto size = ctx ? ctx->spriteSize(sprite) : std::nullopt;
  auto* rt = getComponent<RectTransform>();
  if (!size || !rt) return false;
  rt->setSize(*size);
  return true;
}

Rect Image::drawnRect(const Rect& r) const {
  if (!preserveAspect) return r;
  auto* ctx = UiContext::find();
  auto native = ctx ? ctx->spriteSize(sprite) : std::nullopt;
  if (!native || native->x <= 0.f || native->y <= 0.f || r.width() <= 0.f || r.height() <= 0.f)
    return r;
  const float spriteAspect = native->x / native->y;
  const float rectAspect = r.width() / r.height();
  glm::vec2 size = r.size();
  if (spriteAspect > rectAspect)
    size.y = size.x / spriteAspect;
  else
    size.x = size.y * spriteAspect;
  // The spare room is shared out as the pivot shares the rectangle.
  glm::vec2 pivot(0.5f);
  if (auto* rt = getComponent<RectTransform>()) pivot = rt->pivot;
  // A 100 x 100 sprite in a 200 x 100 rectangle is drawn 100 wide, leaving 100 spare: pivot.x 0.5
  // puts 50 on the left, and pivot.x 0 puts the sprite flush left.
  const glm::vec2 min = r.min + (r.size() - size) * pivot;
  return {min, min + size};
}

void Image::appendTo(DrawList& out, const DrawState& s) const {
  DrawCommand c = baseCommand(DrawCommand::Kind::Image, s);
  // Replaces the placement made by baseCommand, which used the whole element rectangle. The
  // rotation centre stays the element's pivot.
  placeInDesign(c, s.frame.toDesign, drawnRect(s.frame.rect));
  c.sprite = sprite;
  c.filled = imageType == ImageType::Filled;
  c.fillMethod = fillMethod;
  c.fillOrigin = fillOrigin;
  // An unfilled image is sent as full, while its own fillAmount_ is kept for when it becomes
  // Filled.
  c.fillAmount = c.filled ? fillAmount_ : 1.f;
  c.fillClockwise = fillClockwise;
  c.cornerRadius = cornerRadius;
  out.commands.push_back(std::move(c));
}

}  // namespace engine::ui
