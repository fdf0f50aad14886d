/*
 * Builds the part of a draw command that graphics share: final colour, group alpha, clip and
 * placement. baseCommand places the element's whole rectangle through placeInDesign.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine::ui {

void placeInDesign(DrawCommand& c, const Affine2& m, const Rect& local) {
  const float sx = glm::length(m.x), sy = glm::length(m.y);
  c.rotationDegrees = sx > 0.f ? glm::degrees(std::atan2(-m.x.y, m.x.x)) : 0.f;
  const glm::vec2 o = m.t;  // the pivot in design space
  // Local y points up and design y down, so local max.y gives the top edge. At scale 1 with the
  // pivot at (500, 300), local (-50, -20)-(150, 80) becomes (450, 220)-(650, 320), with pivot
  // fractions (0.25, 0.8).
  c.rect.min = {o.x + local.min.x * sx, o.y - local.max.y * sy};
  c.rect.max = {o.x + local.max.x * sx, o.y - local.min.y * sy};
  const glm::vec2 size = c.rect.size();
  c.pivot = {size.x > 0.f ? (o.x - c.rect.min.x) / size.x : 0.5f,
             size.y > 0.f ? (o.y - c.rect.min.y) / size.y : 0.5f};
}

void Graphic::reflect(FieldIO& io) {
  field(io, "colour", colour);
  field(io, "raycastTarget", raycastTarget);
}

glm::vec4 Graphic::finalColour(float groupAlpha) const {
  glm::vec4 c = colour * tint_;
  // Clamping comes last, so a tint above 1 can brighten a darker colour: 0.5 x 1.5 gives 0.75.
  c.a *= groupAlpha;
  return glm::clamp(c, glm::vec4(0.f), glm::vec4(1.f));
}

DrawCommand Graphic::baseCommand(DrawCommand::Kind kind, const DrawState& s) const {
  DrawCommand c;
  c.kind = kind;
  c.objectId = gameObject().instanceId();
  c.colour = finalColour(s.alpha);
  c.groupAlpha = s.alpha;
  c.clipped = s.clipped;
  c.clip = s.clip;
  placeInDesign(c, s.frame.toDesign, s.frame.rect);
  return c;
}

}  // namespace engine::ui
