#include "engine/core/Engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
// The engine running game code on this thread, and the innermost open scope.
thread_local Engine* t_current = nullptr;
thread_local Engine::Scope* t_innermost = nullptr;
}  // namespace

namespace detail {
std::size_t nextTypeSlot() {
  // Type numbering only (see TypeSlot.h): the same for every engine, never reset.
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace detail

Engine::Scope::Scope(Engine& engine) : previous_(t_current), outer_(t_innermost) {
  t_innermost = this;
  t_current = &engine;
}

Engine::Scope::~Scope() {
  if (t_innermost == this) {
    t_innermost = outer_;
    t_current = previous_;
    return;
  }
  // Closed out of order: the scope opened inside this one takes over what it would restore.
  for (Scope* s = t_innermost; s; s = s->outer_)
    if (s->outer_ == this) {
      s->outer_ = outer_;
      s->previous_ = previous_;
      return;
    }
}

Engine::Engine()
    : scenes_(std::make_unique<SceneManager>(this)),
      assets_(std::make_unique<AssetDatabase>()),
      types_(std::make_unique<TypeRegistry>()) {
  if (!t_current) t_current = this;
}

Engine::~Engine() {
  {
    Scope scope(*this);  // teardown runs onDisable and onDestroy: game code of this engine
    quitting_ = true;
    scenes_->destroyAll();
    coroutines_.stopAll();
    assets_->clear();
    // Newest first: a service may use the ones that existed when it was made. One made while
    // another goes (by its destructor) joins the end of the order and goes next.
    while (!serviceOrder_.empty()) {
      const std::size_t slot = serviceOrder_.back();
      serviceOrder_.pop_back();
      auto service = std::move(services_[slot]);
      service.reset();
    }
    services_.clear();
  }
  // Components that outlive the engine (objects made off-scene and still held) leave it now.
  for (Component* c : components_)
    if (c) {
      c->updateSlot_ = -1;
      c->engine_ = nullptr;
      c->listed_ = false;
    }
  // Never left current, and never restored by a scope that is still open.
  if (t_current == this) t_current = nullptr;
  for (Scope* s = t_innermost; s; s = s->outer_)
    if (s->previous_ == this) s->previous_ = nullptr;
}

Engine* Engine::current() { return t_current; }

Engine& Engine::get() {
  if (!t_current) throw std::logic_error("no engine is running");
  return *t_current;
}

void Engine::storeService(std::size_t slot, std::shared_ptr<void> service) {
  if (slot >= services_.size()) services_.resize(slot + 1);
  services_[slot] = std::move(service);
  serviceOrder_.push_back(slot);
}

int Engine::addHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back(std::make_shared<Hook>(Hook{nextHookId_, phase, std::move(hook)}));
  return nextHookId_++;
}

void Engine::removeHook(int id) {
  // Dropped from the list after the frame, so a running pass never loses its place.
  for (auto& h : hooks_)
    if (h->id == id) h->removed = true;
}

void Engine::runHooks(FramePhase phase) {
  // By index, holding each hook while it runs: a hook may add or remove hooks.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i]->phase != phase || hooks_[i]->removed) continue;
    std::shared_ptr<Hook> h = hooks_[i];
    h->fn();
  }
}

void Engine::registerComponent(Component& c) {
  c.updateSlot_ = int(components_.size());
  c.order_ = nextOrder_++;
  c.engine_ = this;
  components_.push_back(&c);
}

void Engine::unregisterComponent(Component& c) {
  if (c.updateSlot_ < 0) return;
  components_[size_t(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
  ++holes_;
  relist(c);
}

void Engine::relist(Component& c) {
  const bool listed = c.started_ && c.enabledCalled_ && !c.destroyed_ && c.updateSlot_ >= 0;
  if (listed == c.listed_) return;
  c.listed_ = listed;
  const auto apply = [&](FramePhaseList& list, std::uint8_t call) {
    if (!(c.frameCalls_ & call)) return;
    if (listed)
      list.join(c, c.order_);
    else
      list.leave(c.order_);
  };
  apply(fixedCalls_, kCallsFixedUpdate);
  apply(updateCalls_, kCallsUpdate);
  apply(lateCalls_, kCallsLateUpdate);
}

void Engine::queueStart(Component& c) { startQueue_.push_back(c.weak_from_this()); }

void Engine::runStarts() {
  // Starts may enable more components; those join this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    auto c = startQueue_[i].lock();
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->start();
    c->relist();
  }
  startQueue_.clear();
}

void Engine::step(float unscaledDt) {
  Scope scope(*this);
  time_.beginFrame(unscaledDt);
  runHooks(FramePhase::BeginFrame);
  runStarts();

  for (int i = 0, n = time_.takeDueFixedSteps(); i < n; ++i) {
    time_.beginFixedStep();
    fixedCalls_.run(nextOrder_, [](Component& c) { c.fixedUpdate(); });
    runHooks(FramePhase::FixedStep);
    time_.endFixedStep();
  }

  runStarts();
  updateCalls_.run(nextOrder_, [](Component& c) { c.update(); });
  coroutines_.runUpdatePhase(time_.time(), time_.unscaledTime(), time_.frameCount());
  runHooks(FramePhase::Tweens);
  lateCalls_.run(nextOrder_, [](Component& c) { c.lateUpdate(); });
  runHooks(FramePhase::Render);
  coroutines_.runEndOfFramePhase(time_.frameCount());
  runHooks(FramePhase::EndOfFrame);
  processDestroyQueue();
  scenes_->processLoads();
  compact();
}

void Engine::run(float seconds, float dt) {
  Scope scope(*this);
  const long long frames = (long long)(seconds / dt + 0.5f);
  for (long long i = 0; i < frames; ++i) step(dt);
}

void Engine::destroy(GameObject& obj, float delay) {
  if (obj.destroyed_) return;
  destroyQueue_.push_back({obj.weak_from_this(), {}, time_.time() + double(std::max(0.f, delay))});
}

void Engine::destroy(Component& c) {
  if (c.destroyed_) return;
  destroyQueue_.push_back({{}, c.weak_from_this(), time_.time()});
}

void Engine::processDestroyQueue() {
  std::vector<PendingDestroy> later;
  // Destroying can queue more destruction (onDestroy callbacks); loop until quiet.
  for (int pass = 0; pass < 8 && !destroyQueue_.empty(); ++pass) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& d : queue) {
      if (d.at > time_.time() + 1e-6) {
        later.push_back(d);
        continue;
      }
      if (auto o = d.obj.lock()) destroyImmediate(*o);
      if (auto c = d.comp.lock()) destroyImmediate(*c);
    }
  }
  for (auto& d : later) destroyQueue_.push_back(std::move(d));
}

void Engine::destroyImmediate(Component& c) {
  if (c.destroyed_) return;
  Scope scope(*this);  // onDisable and onDestroy are game code
  auto keep = c.shared_from_this();
  coroutines_.stopAllOf(&c);
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    relist(c);
    c.onDisable();
  }
  c.destroyed_ = true;
  relist(c);
  if (c.awoken_) c.onDestroy();
  unregisterComponent(c);
  auto& list = c.owner_->components_;
  std::erase_if(list, [&](auto& p) { return p.get() == &c; });
}

void Engine::destroyImmediate(GameObject& obj) {
  if (obj.destroyed_) return;
  Scope scope(*this);
  auto keep = obj.shared_from_this();
  // Switch the tree off first (onDisable everywhere, sequences stop), then tear it down.
  if (obj.activeInHierarchy_) {
    obj.activeInHierarchy_ = false;
    obj.becameInactive();
    std::vector<GameObject*> stack;
    for (auto& ch : obj.transform_.children()) stack.push_back(ch.get());
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      if (g->activeInHierarchy_) {
        g->activeInHierarchy_ = false;
        g->becameInactive();
      }
      for (auto& ch : g->transform_.children()) stack.push_back(ch.get());
    }
  }
  // Children before their parent, each subtree in turn, without recursion (a tree may be as
  // deep as its content says). A child torn down with its parent does not search its parent's
  // list to leave it: the parent drops all of them at once, so a tree costs what it holds.
  struct Frame {
    std::shared_ptr<GameObject> object;
    std::vector<std::shared_ptr<GameObject>> children;
    size_t next = 0;
  };
  std::vector<Frame> stack;
  auto enter = [&stack](std::shared_ptr<GameObject> g) {
    g->destroyed_ = true;
    auto children = g->transform_.children();
    stack.push_back({std::move(g), std::move(children), 0});
  };
  enter(keep);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.children.size()) {
      auto child = top.children[top.next++];
      if (!child->destroyed_) enter(std::move(child));
      continue;
    }
    GameObject& g = *top.object;
    auto comps = g.components_;
    for (auto& c : comps) {
      if (c->destroyed_) continue;
      coroutines_.stopAllOf(c.get());
      c->destroyed_ = true;
      relist(*c);
      if (c->awoken_) c->onDestroy();
      unregisterComponent(*c);
    }
    g.components_.clear();
    // Children destroyed with us leave our list in one pass.
    std::erase_if(g.transform_.children_, [](const std::shared_ptr<GameObject>& c) {
      if (!c->destroyed_) return false;
      c->transform_.parent_ = nullptr;
      return true;
    });
    Transform* parent = g.transform_.parent();
    const bool parentTornDownWithUs = parent && stack.size() >= 2 &&
                                      stack[stack.size() - 2].object.get() == &parent->gameObject();
    if (parent) {
      if (!parentTornDownWithUs) parent->detachChild(g);
    } else if (g.scene_ && !g.scene_->unloading_) {
      g.scene_->detachRoot(g);
    }
    g.scene_ = nullptr;
    stack.pop_back();
  }
}

void Engine::dontDestroyOnLoad(GameObject& obj) {
  GameObject& root = obj.transform().root().gameObject();
  Scene& p = scenes_->persistentScene();
  if (root.scene_ == &p || root.destroyed_) return;
  if (root.scene_) root.scene_->peers().moveTree(root, p.peers());
  std::shared_ptr<GameObject> self =
      root.scene_ ? root.scene_->detachRoot(root) : root.shared_from_this();
  if (!self) self = root.shared_from_this();
  p.addRoot(self);
  root.setScene(&p);
}

namespace {
template <class F>
void forEachComponent(const std::vector<Component*>& list, F f) {
  for (size_t i = 0, n = list.size(); i < n; ++i)
    if (Component* c = list[i]; c && c->isActiveAndEnabled()) f(*c);
}
}  // namespace

void Engine::sendApplicationPause(bool paused) {
  Scope scope(*this);
  forEachComponent(components_, [&](Component& c) { c.onApplicationPause(paused); });
}
void Engine::sendApplicationFocus(bool focused) {
  Scope scope(*this);
  forEachComponent(components_, [&](Component& c) { c.onApplicationFocus(focused); });
}
void Engine::sendApplicationQuit() {
  Scope scope(*this);
  quitting_ = true;
  forEachComponent(components_, [&](Component& c) { c.onApplicationQuit(); });
}

GameObject* Engine::findObject(std::string_view name) const {
  for (auto* s : scenes_->allScenes()) {
    std::vector<GameObject*> stack;
    for (auto& r : s->roots()) stack.push_back(r.get());
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      if (g->name() == name && g->activeInHierarchy()) return g;
      for (auto& c : g->transform().children()) stack.push_back(c.get());
    }
  }
  return nullptr;
}

void Engine::compact() {
  std::erase_if(hooks_, [](auto& h) { return h->removed; });
  fixedCalls_.compact();
  updateCalls_.compact();
  lateCalls_.compact();
  if (holes_ < 64 && holes_ * 4 < components_.size()) return;
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    if (!components_[r]) continue;
    components_[w] = components_[r];
    components_[w]->updateSlot_ = int(w);
    ++w;
  }
  components_.resize(w);
  holes_ = 0;
}

}  // namespace engine
