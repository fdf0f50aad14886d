#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/FramePhaseList.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeSlot.h"

namespace engine {

class AssetDatabase;
class TypeRegistry;

// Points of the frame loop where other engine layers plug in.
enum class FramePhase {
  BeginFrame,  // input is read
  FixedStep,   // once per fixed step, after the fixed updates: physics and its notifications
  Tweens,      // after the timed sequences
  Render,      // after the late updates
  EndOfFrame,  // after the end-of-frame sequences
};

// The engine: clock, random numbers, scenes, timed sequences and the frame loop.
//
// Game code reaches its engine through Engine::current() / Engine::get(): one pointer per
// thread, the only ambient context there is. Every entry point that runs game code (step, run,
// scene loads, application signals, destroyImmediate, teardown) makes its engine current for
// the call and then puts back what was current before, so several engines can live and run in
// one process. A new engine becomes current only when none is; a destroyed engine is never left
// current, nor restored later. Code that calls game code outside those entry points (tests,
// tools, the app between frames) opens an Engine::Scope. See docs/architecture.md, "Where state
// lives", for the engine's services and the scenes' peers.
//
// Frame order (step):
//   1. clock advances               2. BeginFrame hooks (input)
//   3. start steps due              4. fixed steps due: fixedUpdate, then FixedStep hooks
//   5. start steps due              6. update
//   7. timed sequences              8. Tweens hooks
//   9. lateUpdate                  10. Render hooks
//  11. end-of-frame sequences, EndOfFrame hooks
//  12. destruction of what was destroyed during the frame
//  13. background scene loads advance
// fixedUpdate, update and lateUpdate go, in registration order, to the components that have
// started and are enabled on an active object, and only to those whose type overrides the call
// (see makeComponent): a frame costs what runs, not what exists.
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that runs game code on this thread, or none.
  static Engine* current();
  // The current engine; throws std::logic_error when there is none.
  static Engine& get();

  // Makes an engine current on this thread while it lives, then puts back what was current
  // (or none, when that engine has been destroyed meanwhile).
  //   engine::Engine::Scope scope(other);  // other's game code may run here
  class Scope {
   public:
    explicit Scope(Engine& engine);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    friend class Engine;
    Engine* previous_;
    Scope* outer_;
  };

  Time& time() { return time_; }
  Random& random() { return random_; }
  CoroutineScheduler& coroutines() { return coroutines_; }
  SceneManager& scenes() { return *scenes_; }
  AssetDatabase& assets() { return *assets_; }
  TypeRegistry& types() { return *types_; }

  // Runs one frame of the given real duration.
  void step(float unscaledDt);
  // Runs frames of dt until the given simulated seconds have passed.
  void run(float seconds, float dt = 1.f / 60.f);

  int addHook(FramePhase phase, std::function<void()> hook);
  void removeHook(int id);

  // Destroys at the end of the frame (after delay seconds of game time, when given).
  void destroy(GameObject& obj, float delay = 0.f);
  void destroy(Component& c);
  void destroyImmediate(GameObject& obj);
  void destroyImmediate(Component& c);
  // Marks a root object to survive replacing scene loads.
  void dontDestroyOnLoad(GameObject& obj);

  // Application signals from the platform.
  void sendApplicationPause(bool paused);
  void sendApplicationFocus(bool focused);
  void sendApplicationQuit();
  bool isQuitting() const { return quitting_; }

  // Every live component of type T in the loaded scenes.
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* s : scenes_->allScenes())
      for (auto* c : s->findComponents<T>(includeInactive)) out.push_back(c);
    return out;
  }
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    auto all = findObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  GameObject* findObject(std::string_view name) const;

  // Per-engine services and state of other layers and of the game (physics, tweens, render
  // lists, UI context, save stores, persistent singletons...), made on first use (given the
  // engine when they take one) and destroyed with the engine, after its scenes, newest first.
  // Finding one is an array index (see TypeSlot.h): cheap enough for every frame.
  template <class T>
  T& service() {
    const std::size_t slot = typeSlot<T>();
    if (slot < services_.size() && services_[slot]) return *static_cast<T*>(services_[slot].get());
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Engine&>)
      made = std::make_shared<T>(*this);
    else
      made = std::make_shared<T>();
    // Made before it is stored: its constructor may ask for other services.
    T& out = *made;
    storeService(slot, std::move(made));
    return out;
  }
  template <class T>
  T* findService() const {
    const std::size_t slot = typeSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
  }

  size_t liveComponentCount() const { return components_.size() - holes_; }
  int nextInstanceId() { return ++lastInstanceId_; }

  // Used by scene objects.
  void registerComponent(Component& c);
  void unregisterComponent(Component& c);
  void queueStart(Component& c);
  // Puts a component into (or takes it out of) the per-frame call lists after its started,
  // enabled-and-active or destroyed state changed.
  void relist(Component& c);

 private:
  void storeService(std::size_t slot, std::shared_ptr<void> service);
  void runStarts();
  void runHooks(FramePhase phase);
  void processDestroyQueue();
  void compact();

  Time time_;
  Random random_;
  CoroutineScheduler coroutines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<AssetDatabase> assets_;
  std::unique_ptr<TypeRegistry> types_;
  std::vector<Component*> components_;  // every registered one; owned by their objects
  size_t holes_ = 0;
  std::uint64_t nextOrder_ = 1;
  FramePhaseList fixedCalls_, updateCalls_, lateCalls_;
  std::vector<std::weak_ptr<Component>> startQueue_;
  struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> fn;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Hook>> hooks_;
  int nextHookId_ = 1;
  struct PendingDestroy {
    std::weak_ptr<GameObject> obj;
    std::weak_ptr<Component> comp;
    double at;
  };
  std::vector<PendingDestroy> destroyQueue_;
  int lastInstanceId_ = 0;
  bool quitting_ = false;
  std::vector<std::shared_ptr<void>> services_;  // by type slot
  std::vector<std::size_t> serviceOrder_;        // slots in the order they were made
};

}  // namespace engine
