/*
 * Keeps an object's effective active state in step with its own flag, its parent and its scene,
 * and runs the component callbacks that follow from it. setActive and reparent both end in
 * refreshActiveInHierarchy, which recomputes the state and, only if it flipped, notifies the
 * components before recursing into the children. attachComponent runs the same awake, enable and
 * queue-start sequence for a component that arrives on an already active object.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {
  if (auto* e = Engine::current()) instanceId_ = e->nextInstanceId();
}

GameObject::~GameObject() = default;

bool GameObject::isPersistent() const {
  auto* e = Engine::current();
  return e && scene_ == &e->scenes().persistentScene();
}

Component& GameObject::attachComponent(std::shared_ptr<Component> c, std::string typeName) {
  Component& ref = *c;
  ref.owner_ = this;
  ref.typeName_ = std::move(typeName);
  auto& engine = Engine::get();
  // Ids, registration and the start queue below all come from the current engine, so it must be
  // the one that owns the scene; an object without a scene skips the check.
  if (scene_ && scene_->engine() && scene_->engine() != &engine)
    throw std::logic_error("a component was added to \"" + name_ +
                           "\" of another engine than the current one (open an Engine::Scope)");
  ref.instanceId_ = engine.nextInstanceId();
  components_.push_back(std::move(c));
  engine.registerComponent(ref);
  if (activeInHierarchy_) {
    ref.awoken_ = true;
    ref.awake();
    // awake() may have disabled or destroyed the component or switched the object off. If it
    // switched the object off and on again, becameActive has already enabled the component, and
    // enabledCalled_ prevents a second onEnable.
    if (ref.enabled_ && !ref.destroyed_ && !ref.enabledCalled_ && activeInHierarchy_) {
      ref.enabledCalled_ = true;
      ref.onEnable();
      engine.queueStart(ref);
    }
  }
  return ref;
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
  // A root counts as having an active parent once it is in a scene. A child with activeSelf_ true
  // under an inactive parent still gets false.
  const bool parentActive = transform_.parent()
                                ? transform_.parent()->gameObject().activeInHierarchy_
                                : (scene_ != nullptr);
  const bool now = activeSelf_ && parentActive && !destroyed_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  auto keep = shared_from_this();  // a callback may destroy or reparent us
  if (now)
    becameActive();
  else
    becameInactive();
  // Children follow; iterate a copy since callbacks may change the hierarchy.
  auto children = transform_.children();
  for (auto& c : children) c->refreshActiveInHierarchy();
}

void GameObject::becameActive() {
  auto& engine = Engine::get();
  // Indexing and the copied pointer survive callbacks that add components and reallocate the
  // vector.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto c = components_[i];
    if (c->destroyed_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    if (!activeInHierarchy_) return;  // an awake step switched us off again
    if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_) {
      c->enabledCalled_ = true;
      c->relist();
      c->onEnable();
      if (!c->started_) engine.queueStart(*c);
    }
  }
}

void GameObject::becameInactive() {
  auto* engine = Engine::current();
  for (size_t i = 0; i < components_.size(); ++i) {
    auto c = components_[i];
    // Coroutines stop for each component, even one that was disabled and gets no onDisable.
    if (engine) engine->coroutines().stopAllOf(c.get());
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->relist();
      c->onDisable();
    }
  }
}

void GameObject::setScene(Scene* s) {
  scene_ = s;
  for (auto& c : transform_.children()) c->setScene(s);
}

void GameObject::reparent(Transform* newParent) {
  std::shared_ptr<GameObject> self;
  if (auto* p = transform_.parent())
    self = p->detachChild(*this);
  else if (scene_)
    self = scene_->detachRoot(*this);
  // self keeps the object alive between owners; this fallback covers one that had neither parent
  // nor scene.
  if (!self) self = shared_from_this();
  if (newParent) {
    newParent->attachChild(self);
    setScene(newParent->gameObject().scene_);
  } else {
    Scene* s = scene_;
    // Unparenting keeps the object in its scene, and one without a scene goes to the active scene.
    if (!s && Engine::current()) s = Engine::get().scenes().activeScene();
    if (s) {
      s->addRoot(self);
      setScene(s);
    }
  }
  refreshActiveInHierarchy();
}

const std::vector<std::shared_ptr<GameObject>>& GameObject::siblingsInScene() const {
  static const std::vector<std::shared_ptr<GameObject>> none;
  return scene_ ? scene_->roots() : none;
}

void GameObject::setRootSiblingIndex(int index) {
  if (!scene_) return;
  auto self = scene_->detachRoot(*this);
  if (self) scene_->addRoot(std::move(self), index);
}

}  // namespace engine
