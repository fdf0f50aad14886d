#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;
class FieldIO;
class Collider;
struct Collision;
class Engine;

// The per-frame calls a component type overrides; the frame loop makes only those.
enum FrameCalls : std::uint8_t {
  kCallsFixedUpdate = 1,
  kCallsUpdate = 2,
  kCallsLateUpdate = 4,
  kCallsEveryPhase = 7,
};

// Makes a component of type T, noting which per-frame calls T overrides (components made
// otherwise get every call).
template <class T, class... Args>
std::shared_ptr<T> makeComponent(Args&&... args);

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
  template <class T, class... Args>
  friend std::shared_ptr<T> makeComponent(Args&&... args);
  // Tells the frame loop that started_, enabledCalled_ or destroyed_ changed.
  void relist();

  GameObject* owner_ = nullptr;  // the owner outlives its components
  Engine* engine_ = nullptr;     // the engine that lists it (set at registration)
  std::string typeName_;
  int instanceId_ = 0;
  int updateSlot_ = -1;
  std::uint64_t order_ = 0;  // registration order: the frame loop calls in this order
  std::uint8_t frameCalls_ = kCallsEveryPhase;
  bool listed_ = false;  // in the frame loop's lists (started, enabled, on an active object)
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable yet
  bool destroyed_ = false;
  bool destroyQueued_ = false;
};

}  // namespace engine

namespace engine {
namespace detail {
// Whether T overrides a per-frame call of Component. One that T cannot name (private, or
// overloaded) counts as overridden.
template <class T>
constexpr bool overridesFixedUpdate() {
  if constexpr (requires { &T::fixedUpdate; })
    return !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
  return true;
}
template <class T>
constexpr bool overridesUpdate() {
  if constexpr (requires { &T::update; })
    return !std::is_same_v<decltype(&T::update), void (Component::*)()>;
  return true;
}
template <class T>
constexpr bool overridesLateUpdate() {
  if constexpr (requires { &T::lateUpdate; })
    return !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
  return true;
}
}  // namespace detail

template <class T>
constexpr std::uint8_t frameCallsOf() {
  return std::uint8_t((detail::overridesFixedUpdate<T>() ? kCallsFixedUpdate : 0) |
                      (detail::overridesUpdate<T>() ? kCallsUpdate : 0) |
                      (detail::overridesLateUpdate<T>() ? kCallsLateUpdate : 0));
}

template <class T, class... Args>
std::shared_ptr<T> makeComponent(Args&&... args) {
  auto c = std::make_shared<T>(std::forward<Args>(args)...);
  static_cast<Component&>(*c).frameCalls_ = frameCallsOf<T>();
  return c;
}

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/GameObjectTemplates.h"
