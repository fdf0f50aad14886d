#pragma once
// The singleton family: one instance per class and engine, reached through a static Instance.
// The references live in the running engine (persistent ones, as engine services) or in the
// scene of the instance (scene-local ones); see docs/architecture.md, "Where state lives".
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Peers.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

namespace OrbitEngine::Core {

namespace detail {
std::string shortTypeName(const std::type_info& t);

// The engine slot of a persistent singleton of T (one per engine, an engine service).
template <class T>
struct PersistentSlot {
  engine::Ref<T> instance;
};
template <class T>
engine::Ref<T>& persistentSlot(engine::Engine& e) {
  return e.service<PersistentSlot<T>>().instance;
}

// Finds an active T in the loaded scenes, or makes one on a new empty object.
template <class T>
T& findOrCreate(engine::Engine& e, bool persistent, const std::string& objectName) {
  if (T* found = e.findObjectOfType<T>()) return *found;
  auto* scene = e.scenes().activeScene();
  if (!scene) scene = &e.scenes().persistentScene();
  auto& obj = scene->createObject(objectName);
  if (persistent) e.dontDestroyOnLoad(obj);
  return obj.addComponent<T>();
}
}  // namespace detail

// Persistent, first one wins: later copies remove their whole object. One per engine.
template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static T* Instance() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    auto& slot = detail::persistentSlot<T>(*e);
    if (!slot) {
      // The creation step of a found or made one stores itself.
      T& t = detail::findOrCreate<T>(*e, false, detail::shortTypeName(typeid(T)));
      if (!slot) slot = t.template ref<T>();
    }
    return slot.get();
  }
  static bool HasInstance() {
    engine::Engine* e = engine::Engine::current();
    return e && bool(detail::persistentSlot<T>(*e));
  }
  bool isRegisteredInstance() const { return _enabled; }

 protected:
  void awake() override {
    engine::Engine& e = *engine::engineOf(*this);
    auto& slot = detail::persistentSlot<T>(e);
    if (!slot) {
      slot = ref<T>();
      e.dontDestroyOnLoad(gameObject());
      _enabled = true;
    } else if (slot.get() != static_cast<T*>(this)) {
      e.destroy(gameObject());
    }
  }
  bool _enabled = false;
};

// Scene-local, most recently created one wins; found through the running engine's scenes.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    if (T* t = engine::findSceneInstance<T>(*e)) return t;
    T& t = detail::findOrCreate<T>(*e, false, detail::shortTypeName(typeid(T)));
    if (!engine::findSceneInstance<T>(*e)) engine::setSceneInstance(t);
    return engine::findSceneInstance<T>(*e);
  }
  static T* InstanceRaw() { return engine::findSceneInstance<T>(); }

 protected:
  void awake() override { engine::setSceneInstance(static_cast<T&>(*this)); }
};

// Never creates: the stored reference or none (it reads as none once destroyed).
template <class T>
class SingletonStillDestroy : public engine::Component {
 public:
  static T* Instance() { return engine::findSceneInstance<T>(); }
  void awake() override { engine::setSceneInstance(static_cast<T&>(*this)); }
};

// A configuration asset that makes itself reachable when it has been read: the running engine's
// asset database keeps the one read last.
template <class T>
class GlobalConfigSerialized : public engine::Asset {
 public:
  static T* Instance() { return SharedInstance().get(); }
  static std::shared_ptr<T> SharedInstance() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->assets().template instance<T>() : nullptr;
  }
  void onAfterDeserialize() override {
    if (engine::Engine* e = engine::Engine::current())
      e->assets().setInstance(std::static_pointer_cast<T>(shared_from_this()));
  }

 protected:
  virtual void OnConfigAutoCreated() {}
};

// A named list asset that registers itself the same way.
template <class T, class X>
class SingletonCollection : public engine::Asset {
 public:
  static T* Instance() {
    engine::Engine* e = engine::Engine::current();
    return e ? e->assets().template instance<T>().get() : nullptr;
  }
  std::vector<X> items;
  void reflect(engine::FieldIO& io) override { engine::field(io, "items", items); }
  void onAfterDeserialize() override {
    if (engine::Engine* e = engine::Engine::current())
      e->assets().setInstance(std::static_pointer_cast<T>(shared_from_this()));
  }
};

}  // namespace OrbitEngine::Core

namespace detail_guarded {
// The engine's record of a guarded singleton of T.
template <class T>
struct GuardedSlot {
  bool shuttingDown = false;
  std::mutex lock;
  engine::Ref<T> instance;
};
}  // namespace detail_guarded

// Lazily made, persistent, guarded against use during shutdown. One per engine.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    auto& g = e->service<detail_guarded::GuardedSlot<T>>();
    if (g.shuttingDown) {
      spdlog::warn("[Singleton] instance '{}' already destroyed. Returning null.",
                   OrbitEngine::Core::detail::shortTypeName(typeid(T)));
      return nullptr;
    }
    std::lock_guard<std::mutex> lock(g.lock);
    if (!g.instance) {
      if (T* found = e->findObjectOfType<T>()) {
        g.instance = found->template ref<T>();
      } else {
        auto* scene = e->scenes().activeScene();
        if (!scene) scene = &e->scenes().persistentScene();
        auto& obj = scene->createObject(OrbitEngine::Core::detail::shortTypeName(typeid(T)) +
                                        " (Singleton)");
        e->dontDestroyOnLoad(obj);
        g.instance = obj.addComponent<T>().template ref<T>();
      }
    }
    return g.instance.get();
  }

 protected:
  void onApplicationQuit() override { slot().shuttingDown = true; }
  void onDestroy() override {
    auto& g = slot();
    if (g.instance.get() == static_cast<T*>(this)) g.shuttingDown = true;
  }

 private:
  detail_guarded::GuardedSlot<T>& slot() {
    return engine::engineOf(*this)->template service<detail_guarded::GuardedSlot<T>>();
  }
};

namespace Runner::Core {

// The three hand-written patterns of scene singletons, for classes with their own Instance.
// Scene-local, last one wins: kept in the object's scene.
//   void awake() override { Runner::Core::RegisterSceneLocal(*this); }
//   static CamerasController* Instance() { return
//   Runner::Core::SceneLocalInstance<CamerasController>(); }
template <class T>
void RegisterSceneLocal(T& self) {
  engine::setSceneInstance(self);
}
template <class T>
T* SceneLocalInstance() {
  return engine::findSceneInstance<T>();
}

// The running engine's persistent instance of T (set by the two patterns below), or none.
template <class T>
T* PersistentInstance() {
  engine::Engine* e = engine::Engine::current();
  return e ? OrbitEngine::Core::detail::persistentSlot<T>(*e).get() : nullptr;
}

// Persistent, last one wins: no duplicate check.
template <class T>
void RegisterPersistentLastWins(T& self) {
  engine::Engine& e = *engine::engineOf(self);
  OrbitEngine::Core::detail::persistentSlot<T>(e) = self.template ref<T>();
  e.dontDestroyOnLoad(self.gameObject());
}

// Persistent, first one wins. Returns false when self is a copy and was removed (its whole
// object, or only the component when removeObject is false).
template <class T>
bool RegisterPersistentFirstWins(T& self, bool removeObject) {
  engine::Engine& e = *engine::engineOf(self);
  auto& slot = OrbitEngine::Core::detail::persistentSlot<T>(e);
  if (slot && slot.get() != &self) {
    if (removeObject)
      e.destroy(self.gameObject());
    else
      e.destroy(static_cast<engine::Component&>(self));
    return false;
  }
  slot = self.template ref<T>();
  e.dontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace Runner::Core
