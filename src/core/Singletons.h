#pragma once
// The singleton family: one instance per class, reached through a static Instance.
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"

namespace OrbitEngine::Core {

namespace detail {
std::string shortTypeName(const std::type_info& t);

// Finds an active T in the loaded scenes, or makes one on a new empty object.
template <class T>
T& findOrCreate(bool persistent, const std::string& objectName) {
  auto& e = engine::Engine::get();
  if (T* found = e.findObjectOfType<T>()) return *found;
  auto* scene = e.scenes().activeScene();
  if (!scene) scene = &e.scenes().persistentScene();
  auto& obj = scene->createObject(objectName);
  if (persistent) e.dontDestroyOnLoad(obj);
  return obj.addComponent<T>();
}

// The stored instance, or one found in the loaded scenes, or a new one (whose creation step
// may store itself first).
template <class T>
T* lazyInstance(engine::Ref<T>& slot) {
  if (!slot) {
    if (!engine::Engine::current()) return nullptr;
    T& t = findOrCreate<T>(false, shortTypeName(typeid(T)));
    if (!slot) slot = t.template ref<T>();
  }
  return slot.get();
}
}  // namespace detail

// Persistent, first one wins: later copies remove their whole object.
template <class T>
class PersistentSingleton : public engine::Component {
 public:
  static T* Instance() { return detail::lazyInstance<T>(_instance); }
  static bool HasInstance() { return bool(_instance); }
  bool isRegisteredInstance() const { return _enabled; }

 protected:
  void awake() override {
    if (!_instance) {
      _instance = ref<T>();
      engine::Engine::get().dontDestroyOnLoad(gameObject());
      _enabled = true;
    } else if (_instance.get() != static_cast<T*>(this)) {
      engine::Engine::get().destroy(gameObject());
    }
  }
  bool _enabled = false;

 private:
  static inline engine::Ref<T> _instance;
};

// Scene-local, most recently created one wins.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return detail::lazyInstance<T>(_instance); }
  static T* InstanceRaw() { return _instance.get(); }

 protected:
  void awake() override { _instance = ref<T>(); }

 private:
  static inline engine::Ref<T> _instance;
};

// Never creates: the stored reference or none.
template <class T>
class SingletonStillDestroy : public engine::Component {
 public:
  static T* Instance() { return _instance.get(); }
  void awake() override { _instance = ref<T>(); }
  void onDestroy() override {
    if (_instance.get() == static_cast<T*>(this)) _instance.reset();
  }

 private:
  static inline engine::Ref<T> _instance;
};

// A configuration asset that makes itself reachable when it has been read.
template <class T>
class GlobalConfigSerialized : public engine::Asset {
 public:
  static T* Instance() { return instance.lock().get(); }
  static std::shared_ptr<T> SharedInstance() { return instance.lock(); }
  void onAfterDeserialize() override { instance = std::static_pointer_cast<T>(shared_from_this()); }

 protected:
  virtual void OnConfigAutoCreated() {}

 private:
  // Weak: the asset database owns the asset; it reads as none once that is gone.
  static inline std::weak_ptr<T> instance;
};

// A named list asset that registers itself the same way.
template <class T, class X>
class SingletonCollection : public engine::Asset {
 public:
  static T* Instance() { return instance.lock().get(); }
  std::vector<X> items;
  void reflect(engine::FieldIO& io) override { engine::field(io, "items", items); }
  void onAfterDeserialize() override { instance = std::static_pointer_cast<T>(shared_from_this()); }

 private:
  static inline std::weak_ptr<T> instance;
};

}  // namespace OrbitEngine::Core

// Lazily made, persistent, guarded against use during shutdown.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (m_ShuttingDown) {
      spdlog::warn("[Singleton] instance '{}' already destroyed. Returning null.",
                   OrbitEngine::Core::detail::shortTypeName(typeid(T)));
      return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_Lock);
    if (!m_Instance) {
      if (!engine::Engine::current()) return nullptr;
      auto& e = engine::Engine::get();
      if (T* found = e.findObjectOfType<T>()) {
        m_Instance = found->template ref<T>();
      } else {
        auto* scene = e.scenes().activeScene();
        if (!scene) scene = &e.scenes().persistentScene();
        auto& obj = scene->createObject(OrbitEngine::Core::detail::shortTypeName(typeid(T)) +
                                        " (Singleton)");
        e.dontDestroyOnLoad(obj);
        m_Instance = obj.addComponent<T>().template ref<T>();
      }
    }
    return m_Instance.get();
  }
  // Tests and a restarted application begin a new run.
  static void ResetForNewRun() {
    m_ShuttingDown = false;
    m_Instance.reset();
  }

 protected:
  void onApplicationQuit() override { m_ShuttingDown = true; }
  void onDestroy() override {
    if (m_Instance.get() == static_cast<T*>(this)) m_ShuttingDown = true;
  }

 private:
  static inline bool m_ShuttingDown = false;
  static inline std::mutex m_Lock;
  static inline engine::Ref<T> m_Instance;
};

namespace Runner::Core {

// The slot of a class's one instance for the current engine, kept in the engine's service slot
// (not in a process-wide static), so it goes with the engine. None without a running engine.
template <class T>
struct EngineInstance {
  engine::Ref<T> ref;
};
template <class T>
engine::Ref<T>* engineInstanceSlot() {
  auto* e = engine::Engine::current();
  return e ? &e->service<EngineInstance<T>>().ref : nullptr;
}

// The three hand-written patterns of scene singletons, for classes keeping their own static.
// Scene-local, last one wins.
template <class T>
void RegisterSceneLocal(engine::Ref<T>& slot, T& self) {
  slot = self.template ref<T>();
}

// Persistent, last one wins: no duplicate check.
template <class T>
void RegisterPersistentLastWins(engine::Ref<T>& slot, T& self) {
  slot = self.template ref<T>();
  engine::Engine::get().dontDestroyOnLoad(self.gameObject());
}

// Persistent, first one wins. Returns false when self is a copy and was removed (its whole
// object, or only the component when removeObject is false).
template <class T>
bool RegisterPersistentFirstWins(engine::Ref<T>& slot, T& self, bool removeObject) {
  if (slot && slot.get() != &self) {
    auto& e = engine::Engine::get();
    if (removeObject)
      e.destroy(self.gameObject());
    else
      e.destroy(static_cast<engine::Component&>(self));
    return false;
  }
  slot = self.template ref<T>();
  engine::Engine::get().dontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace Runner::Core
