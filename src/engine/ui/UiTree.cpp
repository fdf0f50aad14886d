/*
 * Walks the element trees under the root canvases and turns what it meets into a draw list or a
 * list of pointer hits. Both go through walkUi, which takes the canvases back to front and lets a
 * Walker carry frame, group state and clip down from parent to child. Drawing and hit testing
 * therefore share one order and one set of clips. The draw list keeps the visit order, while
 * raycastAll reverses it so the top-most hit comes first.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/detail/ComponentKind.h"

namespace engine::ui {
namespace {

using detail::kGraphic;
using detail::kGroup;
using detail::kindOf;
using detail::kMask;
using detail::kRect;

// Walks one canvas depth first. Each level changes its own copies of the group state and clip, so
// what one element sets reaches its descendants but not its siblings.
struct Walker {
  const std::function<void(const ElementVisit&)>& visit;
  const Canvas* canvas = nullptr;

  void element(GameObject& obj, const RectTransform::Frame& parentFrame,
               const GroupState& parentGroup, bool clipped, const Rect& clip, bool isRoot) {
    if (!obj.activeInHierarchy()) return;
    const RectTransform* rt = nullptr;
    const RectMask* mask = nullptr;
    GroupState group = parentGroup;
    for (auto& c : obj.components()) {
      const uint8_t k = kindOf(*c);
      // The first live RectTransform counts, as does the first enabled mask below, while each
      // enabled group is applied on top of the last. The kind bit is what makes the static_cast
      // valid.
      if ((k & kRect) && !rt && !c->isDestroyed()) rt = static_cast<const RectTransform*>(c.get());
      // The root's groups (and those above it) are already in parentGroup.
      if ((k & kGroup) && !isRoot && c->enabled() && !c->isDestroyed())
        group.apply(*static_cast<const CanvasGroup*>(c.get()));
      if ((k & kMask) && !mask && c->enabled() && !c->isDestroyed())
        mask = static_cast<const RectMask*>(c.get());
    }
    if (rt && rt->hidden()) return;
    // The root's frame comes from its canvas. An object with no RectTransform passes its parent's
    // frame through, so elements below it still line up.
    const RectTransform::Frame frame =
        isRoot ? canvas->rootFrame() : (rt ? rt->frameIn(parentFrame) : parentFrame);
    // The element gets the clip handed down to it; its own mask, worked out next, limits only its
    // descendants.
    visit(ElementVisit{obj, *canvas, frame, group, clipped, clip});
    Rect childClip = clip;
    bool childClipped = clipped;
    if (mask) {
      // A rotated mask clips by its bounding box. Nested masks intersect: x from 0 to 100 inside x
      // from 50 to 200 leaves 50 to 100.
      const Rect mine = boundsOf(frame.toDesign, frame.rect);
      childClip = clipped ? clip.intersect(mine) : mine;
      childClipped = true;
    }
    for (auto& child : obj.transform().children())
      element(*child, frame, group, childClipped, childClip, false);
  }
};

// Where an object stands in the loaded scenes (scene, then sibling indices from its root), for
// ordering root canvases like the hierarchy. Kept on the stack: UIs are not deep.
struct Place {
  static constexpr int kDepth = 24;
  std::array<int, kDepth + 1> at{};
  int depth = 0;
  Place(Engine& engine, const GameObject& obj) {
    int path[kDepth];
    int n = 0;
    for (const Transform* t = &obj.transform(); t && n < kDepth; t = t->parent())
      path[n++] = t->siblingIndex();
    const auto& scenes = engine.scenes();
    int scene = int(scenes.sceneCount());  // the persistent scene comes last
    for (size_t i = 0; i < scenes.sceneCount(); ++i)
      if (&scenes.sceneAt(i) == obj.scene()) scene = int(i);
    at[0] = scene;
    // The path was gathered from the object upwards, so it is turned round here: child 2 of root 5
    // in scene 0 gives {0, 5, 2} and depth 3.
    for (int i = 0; i < n; ++i) at[size_t(1 + i)] = path[n - 1 - i];
    depth = n + 1;
  }
  // Only the filled entries are compared, and a prefix sorts first: {0, 5} comes before {0, 5, 2},
  // so a parent precedes its descendants.
  bool operator<(const Place& o) const {
    return std::lexicographical_compare(at.begin(), at.begin() + depth, o.at.begin(),
                                        o.at.begin() + o.depth);
  }
};

}  // namespace

void rootCanvases(Engine& engine, std::vector<Canvas*>& out) {
  Canvas::enabledCanvases(out);
  std::erase_if(out, [](Canvas* c) { return !c->isRootCanvas(); });
  if (out.size() < 2) return;
  std::sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return Place(engine, a->gameObject()) < Place(engine, b->gameObject());
  });
}

std::vector<Canvas*> rootCanvases(Engine& engine) {
  std::vector<Canvas*> out;
  rootCanvases(engine, out);
  return out;
}

void walkUi(Engine& engine, const std::function<void(const ElementVisit&)>& visit) {
  for (Canvas* c : rootCanvases(engine)) {
    if (!c->isShown()) continue;  // a world board out of sight
    Walker w{visit, c};
    const GroupState start = groupStateAt(c->gameObject());
    w.element(c->gameObject(), {}, start, false, Rect{}, true);
  }
}

DrawList collectDrawList(Engine& engine) {
  DrawList out;
  out.commands.reserve(256);
  auto canvases = rootCanvases(engine);
  if (!canvases.empty()) {
    // One scale and offset serve the whole list, taken from the canvas that is drawn first.
    out.scale = canvases.front()->scaleFactor();
    out.offset = canvases.front()->windowOffset();
  }
  UiContext* ctx = UiContext::find();
  const Localization* loc = ctx ? &ctx->localization() : nullptr;
  walkUi(engine, [&](const ElementVisit& v) {
    for (auto& comp : v.object.components()) {
      if (!(kindOf(*comp) & kGraphic) || !comp->isActiveAndEnabled()) continue;
      const auto* g = static_cast<const Graphic*>(comp.get());
      const size_t before = out.commands.size();
      g->appendTo(out, DrawState{v.frame, v.group.alpha, v.clipped, v.clip, loc});
      // Nothing to see: fully transparent, or clipped away.
      for (size_t i = out.commands.size(); i-- > before;) {
        // Going backwards keeps the lower indices valid after an erase, and stopping at before
        // leaves the commands of earlier graphics alone. A rotated command stays even when its
        // rect misses the clip.
        const DrawCommand& c = out.commands[i];
        if (c.colour.a <= 0.f ||
            (c.clipped && c.clip.intersect(c.rect).empty() && c.rotationDegrees == 0.f))
          out.commands.erase(out.commands.begin() + long(i));
      }
    }
  });
  return out;
}

std::vector<RaycastHit> raycastAll(Engine& engine, glm::vec2 windowPoint) {
  std::vector<RaycastHit> hits;
  const Canvas* mappedBy = nullptr;
  glm::vec2 design{0.f};
  walkUi(engine, [&](const ElementVisit& v) {
    if (!v.group.blocksRaycasts) return;
    // Visits to one canvas come in a row, so the point is mapped once per canvas.
    if (mappedBy != &v.canvas) {
      mappedBy = &v.canvas;
      design = v.canvas.windowToDesign(windowPoint);
    }
    bool inverted = false;
    Affine2 toLocal;
    glm::vec2 p{0.f};
    for (auto& comp : v.object.components()) {
      if (!(kindOf(*comp) & kGraphic)) continue;
      auto* g = static_cast<Graphic*>(comp.get());
      if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
      if (!inverted) {
        p = design;
        // Done at the first raycast target, so elements without one cost no inverse. The return
        // skips the whole element, since its graphics share this clip and frame. A frame squashed
        // to no area has no inverse and cannot be hit.
        if ((v.clipped && !v.clip.contains(p)) || !v.frame.toDesign.invertible()) return;
        toLocal = v.frame.toDesign.inverse();
        inverted = true;
      }
      if (!g->hitsLocal(toLocal.apply(p), v.frame.rect)) continue;
      hits.push_back({&v.object, g, const_cast<Canvas*>(&v.canvas), p});
    }
  });
  std::reverse(hits.begin(), hits.end());
  return hits;
}

}  // namespace engine::ui
