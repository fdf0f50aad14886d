/*
 * Computes where UI elements land, from anchors, pivot and size up to design pixels. frameIn is
 * the single layout step, from a parent's frame to this element's; frameOf chains it from the
 * topmost ancestor down. Size, bounds and hit tests derive from that frame. Nothing is cached, so
 * each query walks the ancestors again and sees the latest values.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void RectTransform::reflect(FieldIO& io) {
  field(io, "anchorMin", anchorMin);
  field(io, "anchorMax", anchorMax);
  field(io, "pivot", pivot);
  field(io, "sizeDelta", sizeDelta);
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()); }

void RectTransform::setAnchoredPosition(glm::vec2 p) {
  // Keeps z, which layout ignores but the Transform still holds.
  transform().setLocalPosition({p.x, p.y, transform().localPosition().z});
}

void RectTransform::stretchToParent() {
  anchorMin = {0.f, 0.f};
  anchorMax = {1.f, 1.f};
  sizeDelta = {0.f, 0.f};
  setAnchoredPosition({0.f, 0.f});
}

void RectTransform::setOffsets(glm::vec2 offsetMin, glm::vec2 offsetMax) {
  // offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = offsetMin + sizeDelta.
  sizeDelta = offsetMax - offsetMin;
  // Uses the size set just above. Offsets (10, 10) and (110, 60) with a centred pivot give size
  // (100, 50) and position (60, 35).
  setAnchoredPosition(offsetMin + sizeDelta * pivot);
}

glm::vec2 RectTransform::anchorReference(const Rect& p) const {
  const glm::vec2 a0 = p.min + anchorMin * p.size();
  const glm::vec2 a1 = p.min + anchorMax * p.size();
  // The pivot picks a point within the anchor span; when both anchors coincide it has no effect
  // and the reference is that anchor.
  return a0 + (a1 - a0) * pivot;
}

RectTransform::Frame RectTransform::frameIn(const Frame& parent) const {
  const Rect& p = parent.rect;
  const glm::vec2 span = (anchorMax - anchorMin) * p.size();
  // In a parent 200 wide, anchors 0 to 1 and a sizeDelta of -20 give a width of 180; with equal
  // anchors the span is 0 and sizeDelta is the size itself.
  const glm::vec2 size = span + sizeDelta;
  const glm::vec2 at = anchorReference(p) + anchoredPosition();

  const Transform& t = transform();
  const glm::quat q = t.localRotation();
  const glm::vec3 s = t.localScale();
  Affine2 local;
  // The scaled axes are rotated in 3D and then lose their z, so a turn about x or y shows as a
  // flattened element.
  local.x = glm::vec2(q * glm::vec3(s.x, 0.f, 0.f));
  local.y = glm::vec2(q * glm::vec3(0.f, s.y, 0.f));
  local.t = at;

  Frame f;
  f.toDesign = parent.toDesign * local;
  // The pivot is the local origin: width 100 with pivot 0.25 runs from -25 to 75.
  f.rect = {-pivot * size, (glm::vec2(1.f) - pivot) * size};
  return f;
}

RectTransform::Frame RectTransform::designRootFrame() {
  Frame f;
  f.rect = {-kDesignSize * 0.5f, kDesignSize * 0.5f};
  f.toDesign.x = {1.f, 0.f};
  // Flips y up into y down. The origin is the canvas centre, so the local top-left corner maps to
  // design (0, 0).
  f.toDesign.y = {0.f, -1.f};
  f.toDesign.t = kDesignSize * 0.5f;
  return f;
}

RectTransform::Frame RectTransform::frameOf(const GameObject& obj) {
  std::vector<const GameObject*> chain;
  for (const Transform* t = &obj.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
  Frame f = designRootFrame();
  bool inCanvas = false;
  // Walks from the root down. The first canvas met replaces whatever was gathered above it and its
  // own RectTransform is skipped; later canvases are laid out like other elements. Objects without
  // a RectTransform pass the frame on unchanged.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const GameObject& o = **it;
    if (!inCanvas) {
      if (auto* c = o.getComponent<Canvas>()) {
        f = c->rootFrame();
        inCanvas = true;
        continue;
      }
    }
    if (auto* rt = o.getComponent<RectTransform>()) f = rt->frameIn(f);
  }
  return f;
}

RectTransform::Frame RectTransform::parentFrame() const {
  const Transform* p = transform().parent();
  return p ? frameOf(p->gameObject()) : designRootFrame();
}

RectTransform::Frame RectTransform::frame() const { return frameOf(gameObject()); }

Rect RectTransform::rect() const { return frame().rect; }

void RectTransform::setSize(glm::vec2 size) {
  const Rect p = parentFrame().rect;
  // Solves size = span + sizeDelta for sizeDelta, so the result holds for the parent's present
  // size.
  sizeDelta = size - (anchorMax - anchorMin) * p.size();
}

Rect RectTransform::designRect() const {
  const Frame f = frame();
  return boundsOf(f.toDesign, f.rect);
}

glm::vec2 RectTransform::designPivot() const { return frame().toDesign.t; }

bool RectTransform::containsDesignPoint(glm::vec2 p) const {
  const Frame f = frame();
  if (!f.toDesign.invertible()) return false;
  // Testing in local space keeps hits exact for rotated elements, where the bounding box would be
  // too large.
  return f.rect.contains(f.toDesign.inverse().apply(p));
}

void RectTransform::setDesignPosition(glm::vec2 designPoint) {
  if (auto* c = getComponent<Canvas>(); c && rootCanvas() == c)
    return;  // the root canvas stays put
  const Frame parent = parentFrame();
  if (!parent.toDesign.invertible()) return;
  const glm::vec2 local = parent.toDesign.inverse().apply(designPoint);
  // Reverses the placement in frameIn: the point goes into the parent's space, then the anchor
  // reference is taken off.
  setAnchoredPosition(local - anchorReference(parent.rect));
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
  return found;
}

}  // namespace engine::ui
