/*
 * Ties a tween manager to an engine: a frame hook steps it, and tweens() fetches it from the
 * current engine, installing the service if needed.
 */
#include "engine/tween/scene/TweenSystem.h"

#include "engine/core/Engine.h"

namespace engine::tween {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
  Time& time = engine.time();
  hook_ = engine.addHook(FramePhase::Tweens, [this, &time] {
    manager_.update(time.deltaTime(), time.unscaledDeltaTime());
  });
}

TweenSystem::~TweenSystem() {
  // Tweens still running must not call back into a world that is going away.
  manager_.killAll(false);
  // The hook captured this, so it must be gone before the manager is destroyed.
  engine_.removeHook(hook_);
}

TweenSystem* TweenSystem::of(const Engine& engine) { return engine.findService<TweenSystem>(); }

TweenSystem* TweenSystem::current() {
  const Engine* e = Engine::current();
  return e ? of(*e) : nullptr;
}

TweenManager& TweenSystem::install(Engine& engine) {
  return engine.service<TweenSystem>().manager();
}

TweenManager& tweens() { return TweenSystem::install(Engine::get()); }

}  // namespace engine::tween
