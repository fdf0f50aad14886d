#pragma once
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class FieldIO;
class Collider;
struct Collision;

// Base of every behaviour attached to a scene object.
// Lifecycle, in order: awake (once, when the object is first active), onEnable, start (once,
// before the first update), then every frame fixedUpdate / update / lateUpdate while the
// component is enabled and its object active in the hierarchy; onDisable; onDestroy.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }
  int instanceId() const { return instanceId_; }
  // The registered type name (content files name components by it).
  const std::string& typeName() const { return typeName_; }

  template <class T>
  T* getComponent() const;
  template <class T = Component>
  Ref<T> ref() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  // Timed sequences owned by this component. They stop when the object is deactivated or
  // destroyed (not when only the component is disabled).
  CoroutineHandle startCoroutine(Coroutine routine);
  void stopCoroutine(const CoroutineHandle& handle);
  void stopAllCoroutines();

  // Fields as content files and the inspector see them.
  virtual void reflect(FieldIO& io) {}

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onCollisionEnter(const Collision& collision) {}
  virtual void onCollisionExit(const Collision& collision) {}
  virtual void onApplicationPause(bool paused) {}
  virtual void onApplicationFocus(bool focused) {}
  virtual void onApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;  // the owner outlives its components
  std::string typeName_;
  int instanceId_ = 0;
  int updateSlot_ = -1;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable yet
  bool destroyed_ = false;
  bool destroyQueued_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/GameObjectTemplates.h"
