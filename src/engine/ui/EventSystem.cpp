/*
 * Turns queued pointer input into handler calls on scene objects, driven by a BeginFrame hook.
 * processPending drops lifted pointers, queues the input's touches, then passes the entries to
 * handle, which finds the finger's Pointer and runs down, move or up. A press fixes the canvas,
 * press target and drag target; later events go to those, while the release looks up afresh what
 * lies under the pointer. Handlers may change the hierarchy or disable this component, so targets
 * are held as Refs and event data is passed from local copies.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// The enabled event systems of one engine, in the order they were enabled (an engine service).
struct EnabledSystems {
  std::vector<Ref<EventSystem>> list;
};

// The first enabled component of obj implementing H, kept alive for the call.
template <class H>
std::pair<std::shared_ptr<Component>, H*> handlerOn(GameObject& obj) {
  if (!obj.activeInHierarchy()) return {nullptr, nullptr};
  for (auto& c : obj.components())
    if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) return {c, h};
  return {nullptr, nullptr};
}

// The object on which a handler of H is found, from obj up to the root.
template <class H>
GameObject* handlerObject(GameObject* obj) {
  for (Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
    if (handlerOn<H>(t->gameObject()).second) return &t->gameObject();
  return nullptr;
}

template <class H, class F>
void send(const Ref<GameObject>& target, F&& f) {
  // The target may have been destroyed or deactivated since the press; then nothing is sent. keep
  // holds the component alive while its handler runs.
  auto obj = target.lock();
  if (!obj) return;
  auto [keep, h] = handlerOn<H>(*obj);
  if (h) f(*h);
}

Ref<GameObject> refOf(GameObject* g) { return g ? g->ref() : Ref<GameObject>(); }

}  // namespace

void EventSystem::reflect(FieldIO& io) { field(io, "dragThreshold", dragThreshold); }

void EventSystem::awake() {
  // By default the UI reads the engine's own input (the app feeds it from the platform).
  if (!input_) input_ = &Engine::get().service<engine::input::Input>();
  // A weak reference, so that the hook does not keep this component alive.
  std::weak_ptr<Component> self = weak_from_this();
  hook_ = Engine::get().addHook(FramePhase::BeginFrame, [self] {
    auto s = self.lock();
    if (!s || !s->isActiveAndEnabled()) return;
    static_cast<EventSystem*>(s.get())->processPending();
  });
}

void EventSystem::onEnable() {
  Engine::get().service<EnabledSystems>().list.push_back(ref<EventSystem>());
}

void EventSystem::onDisable() {
  // Leaves the list before cancelAll runs handlers, so current() cannot hand this system to them.
  // The same sweep drops entries whose system is gone.
  if (auto* e = Engine::current())
    std::erase_if(e->service<EnabledSystems>().list,
                  [this](const Ref<EventSystem>& s) { return !s || s.get() == this; });
  cancelAll();
}

void EventSystem::onDestroy() {
  if (auto* e = Engine::current(); e && hook_) e->removeHook(hook_);
  hook_ = 0;
}

EventSystem* EventSystem::current() {
  Engine* engine = Engine::current();
  auto* enabled = engine ? engine->findService<EnabledSystems>() : nullptr;
  if (!enabled) return nullptr;
  for (auto& s : enabled->list)
    if (s && s->isActiveAndEnabled()) return s.get();
  return nullptr;
}

bool isPointerOverUI(int fingerId) {
  auto* es = EventSystem::current();
  return es && es->isPointerOverUI(fingerId);
}

void EventSystem::readTouches(const engine::input::Input& input) {
  using engine::input::TouchPhase;
  for (const auto& t : input.touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        pointerDown(t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        pointerMove(t.fingerId, t.position);
        break;
      case TouchPhase::Stationary:
        break;
      case TouchPhase::Ended:
        pointerUp(t.fingerId, t.position);
        break;
      case TouchPhase::Canceled:
        pointerCancel(t.fingerId);
        break;
    }
  }
}

void EventSystem::processPending() {
  // Pointers lifted in the previous pass are erased only now, so updates that ran after the
  // release could still ask isPointerOverUI about that finger.
  std::erase_if(pointers_, [](const auto& kv) { return kv.second.lifted; });
  if (input_) readTouches(*input_);
  // Handlers may feed more input; it waits for the next pass.
  batch_.clear();
  // Walking queue_ itself would break once a handler's feed reallocated it. Swapping also keeps
  // the capacity of both vectors.
  batch_.swap(queue_);
  for (const auto& in : batch_) {
    if (!isActiveAndEnabled()) break;
    handle(in);
  }
}

void EventSystem::handle(const PointerInput& in) {
  Pointer& p = pointers_[in.fingerId];
  switch (in.action) {
    case PointerAction::Down:
      if (p.down) up(p, p.window, true);  // a lost release: end the old press first
      down(p, in.fingerId, in.position);
      break;
    case PointerAction::Move:
      // A pointer that moves again after its release stays known instead of being erased on the
      // next pass.
      p.lifted = false;
      move(p, in.position);
      break;
    case PointerAction::Up:
      up(p, in.position, false);
      break;
    case PointerAction::Cancel:
      up(p, p.window, true);
      break;
  }
}

glm::vec2 EventSystem::toDesign(const Pointer& p, glm::vec2 window) const {
  // The canvas pressed in comes first, so a drag keeps one coordinate space even over another
  // canvas. The fallbacks are the first root canvas, then plain window pixels.
  if (auto* c = p.canvas.get()) return c->windowToDesign(window);
  auto* e = Engine::current();
  if (e) {
    rootCanvases(*e, roots_);
    if (!roots_.empty()) return roots_.front()->windowToDesign(window);
  }
  return window;
}

void EventSystem::down(Pointer& p, int finger, glm::vec2 window) {
  auto hits = raycastAll(window);
  GameObject* top = hits.empty() ? nullptr : hits.front().object;
  // Clears what is left of the finger's earlier press. The canvas must be set before the toDesign
  // call below, which reads it.
  p = Pointer{};
  if (!hits.empty()) p.canvas = hits.front().canvas->ref<Canvas>();
  p.down = true;
  p.eligibleForClick = true;
  p.window = p.pressWindow = window;
  p.data.fingerId = finger;
  p.data.windowPosition = window;
  p.data.position = p.data.pressPosition = toDesign(p, window);
  p.data.hovered = refOf(top);
  // Look everything up before calling anyone: a handler may change the hierarchy.
  GameObject* downObj = handlerObject<IPointerDownHandler>(top);
  GameObject* pressObj = downObj ? downObj : handlerObject<IPointerClickHandler>(top);
  p.press = refOf(pressObj);
  p.drag = refOf(handlerObject<IDragHandler>(top));
  p.data.pressed = p.press;
  if (downObj) {
    PointerEventData data = p.data;
    send<IPointerDownHandler>(p.press, [&](IPointerDownHandler& h) { h.onPointerDown(data); });
  }
}

void EventSystem::move(Pointer& p, glm::vec2 window) {
  const glm::vec2 design = toDesign(p, window);
  p.data.delta = design - p.data.position;
  p.data.position = design;
  p.data.windowPosition = window;
  p.window = window;
  if (!p.down) return;
  // Measured from the press point, not the last move, so small steps add up: from (100, 100) to
  // (106, 108) is a distance of 10, which starts a drag at the default threshold. The same move
  // then sends onDrag as well.
  if (p.drag && !p.dragging && glm::length(window - p.pressWindow) >= dragThreshold) {
    p.dragging = true;
    p.data.dragging = true;
    PointerEventData data = p.data;
    send<IBeginDragHandler>(p.drag, [&](IBeginDragHandler& h) { h.onBeginDrag(data); });
    if (!isActiveAndEnabled()) return;  // the handler switched us off: our pointers are gone
    // When one object takes both press and drag, the press is kept and a click can still follow
    // the drag.
    if (p.press.get() != p.drag.get()) {
      // The drag takes the pointer over: the pressed object is released without a click.
      PointerEventData up = p.data;
      send<IPointerUpHandler>(p.press, [&](IPointerUpHandler& h) { h.onPointerUp(up); });
      p.eligibleForClick = false;
      p.press.reset();
      p.data.pressed.reset();
    }
  }
  if (p.dragging) {
    PointerEventData data = p.data;
    send<IDragHandler>(p.drag, [&](IDragHandler& h) { h.onDrag(data); });
  }
}

void EventSystem::up(Pointer& p, glm::vec2 window, bool cancelled) {
  // A release at a new place counts as a move first, so a single long jump can still begin a drag.
  if (!cancelled && window != p.window) move(p, window);
  if (!p.down) {
    p.window = window;
    p.lifted = true;
    return;
  }
  auto hits = raycastAll(window);
  GameObject* top = hits.empty() ? nullptr : hits.front().object;
  p.data.hovered = refOf(top);
  GameObject* clickObj = cancelled ? nullptr : handlerObject<IPointerClickHandler>(top);
  // Targets and data are copied and the pointer is reset before the handlers below run, so one
  // that asks isPointerDown gets false, and p is not touched after calls that may erase it through
  // cancelAll.
  const Ref<GameObject> press = p.press, drag = p.drag;
  // Without the test of press, an empty press and a missing click handler would compare equal as
  // null.
  const bool click = press && press.get() == clickObj && p.eligibleForClick;
  const bool wasDragging = p.dragging;
  PointerEventData data = p.data;
  data.dragging = false;
  p.down = p.dragging = p.eligibleForClick = false;
  p.press.reset();
  p.drag.reset();
  p.data.pressed.reset();
  p.data.dragging = false;
  p.lifted = true;
  send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(data); });
  if (click)
    send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.onPointerClick(data); });
  if (wasDragging) send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.onEndDrag(data); });
}

void EventSystem::cancelAll() {
  queue_.clear();
  // Ids are copied and looked up again one by one because up calls handlers, which may change
  // pointers_. A cancelled press gets onPointerUp, and onEndDrag if it was dragging, but no click.
  auto ids = std::vector<int>();
  for (auto& [id, p] : pointers_) ids.push_back(id);
  for (int id : ids) {
    auto it = pointers_.find(id);
    if (it != pointers_.end() && it->second.down) up(it->second, it->second.window, true);
  }
  pointers_.clear();
}

bool EventSystem::isPointerOverUI(int fingerId) const {
  auto it = pointers_.find(fingerId);
  // Raycasts again at the stored position, so the answer follows the UI as it is now; an unknown
  // finger gives false.
  return it != pointers_.end() && isPointOverUI(it->second.window);
}

bool EventSystem::isPointOverUI(glm::vec2 windowPos) const {
  return !raycastAll(windowPos).empty();
}

std::vector<RaycastHit> EventSystem::raycastAll(glm::vec2 windowPos) const {
  auto* e = Engine::current();
  return e ? engine::ui::raycastAll(*e, windowPos) : std::vector<RaycastHit>{};
}

bool EventSystem::isPointerDown(int fingerId) const {
  auto it = pointers_.find(fingerId);
  return it != pointers_.end() && it->second.down;
}

bool EventSystem::isDragging(int fingerId) const {
  auto it = pointers_.find(fingerId);
  return it != pointers_.end() && it->second.dragging;
}

GameObject* EventSystem::pressedObject(int fingerId) const {
  auto it = pointers_.find(fingerId);
  return it == pointers_.end() ? nullptr : it->second.press.get();
}

}  // namespace engine::ui
