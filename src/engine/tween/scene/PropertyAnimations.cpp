/*
 * Turns eased progress into a property of a game object: an apply override blends its from and to
 * with interpolate and writes the result to the transform, a UI component or a material. The
 * component to write is looked up again on each call, so nothing about the object is cached
 * between steps. An object without a matching component is left unchanged. The reflect overrides
 * hand over the base class's fields first, then their own by name.
 */
#include "engine/tween/scene/PropertyAnimations.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Interpolate.h"
#include "engine/tween/MaterialTarget.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::tween {

namespace {
// Scans in component order and returns the first match that is not destroyed, or null. The
// dynamic_cast lets T be a base class, or an interface that a component also implements, such as
// IMaterialProperties.
template <class T>
T* firstOf(GameObject& g) {
  for (auto& c : g.components()) {
    if (c->isDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}
}  // namespace

void PositionAnimation::reflect(FieldIO& io) {
  PropertyAnimation::reflect(io);
  field(io, "from", from);
  field(io, "to", to);
  field(io, "world", world);
}
void PositionAnimation::apply(GameObject& g, float e) {
  const glm::vec3 p = interpolate(from, to, e);
  if (world)
    g.transform().setPosition(p);
  else
    g.transform().setLocalPosition(p);
}

void ScaleAnimation::reflect(FieldIO& io) {
  PropertyAnimation::reflect(io);
  field(io, "from", from);
  field(io, "to", to);
}
void ScaleAnimation::apply(GameObject& g, float e) {
  g.transform().setLocalScale(interpolate(from, to, e));
}

void RotationAnimation::reflect(FieldIO& io) {
  PropertyAnimation::reflect(io);
  field(io, "from", from);
  field(io, "to", to);
}
void RotationAnimation::apply(GameObject& g, float e) {
  g.transform().setLocalEulerAngles(interpolate(from, to, e));
}

void AlphaAnimation::reflect(FieldIO& io) {
  PropertyAnimation::reflect(io);
  field(io, "from", from);
  field(io, "to", to);
}
void AlphaAnimation::apply(GameObject& g, float e) {
  const float a = interpolate(from, to, e);
  // A live group takes the value alone, and the graphics beside it keep their own alpha.
  if (auto* group = firstOf<ui::CanvasGroup>(g)) {
    group->setAlpha(a);
    return;
  }
  for (auto* graphic : g.getComponents<ui::Graphic>()) graphic->colour.a = a;
}

void ColourAnimation::reflect(FieldIO& io) {
  PropertyAnimation::reflect(io);
  field(io, "from", from);
  field(io, "to", to);
}
void ColourAnimation::apply(GameObject& g, float e) {
  // Unlike the alpha case, further graphics on the object keep their colour. The write replaces
  // all four channels, alpha included.
  if (auto* graphic = firstOf<ui::Graphic>(g)) graphic->colour = interpolate(from, to, e);
}

void FillAnimation::reflect(FieldIO& io) {
  PropertyAnimation::reflect(io);
  field(io, "from", from);
  field(io, "to", to);
}
void FillAnimation::apply(GameObject& g, float e) {
  if (auto* image = firstOf<ui::Image>(g)) image->setFillAmount(interpolate(from, to, e));
}

void MaterialFloatAnimation::reflect(FieldIO& io) {
  PropertyAnimation::reflect(io);
  field(io, "property", property);
  field(io, "from", from);
  field(io, "to", to);
}
void MaterialFloatAnimation::apply(GameObject& g, float e) {
  if (auto* m = firstOf<IMaterialProperties>(g))
    m->setMaterialFloat(property, interpolate(from, to, e));
}

void MaterialColourAnimation::reflect(FieldIO& io) {
  PropertyAnimation::reflect(io);
  field(io, "property", property);
  field(io, "from", from);
  field(io, "to", to);
}
void MaterialColourAnimation::apply(GameObject& g, float e) {
  if (auto* m = firstOf<IMaterialProperties>(g))
    m->setMaterialVector(property, interpolate(from, to, e));
}

}  // namespace engine::tween
