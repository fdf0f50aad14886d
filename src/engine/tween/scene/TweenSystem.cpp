#include "engine/tween/scene/TweenSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine::tween {

namespace {

// Owns an engine's tween system; the engine tears it down with the persistent scene.
class TweenSystemHost final : public Component {
 public:
  std::unique_ptr<TweenSystem> system;
  void onDestroy() override;
};

struct Installed {
  const Engine* engine;
  Ref<TweenSystemHost> host;
};

std::vector<Installed>& installed() {
  static std::vector<Installed> list;
  return list;
}

void TweenSystemHost::onDestroy() {
  // Tweens still running here must not call back into a world that is going away.
  if (system) system->manager().killAll(false);
  std::erase_if(installed(),
                [this](const Installed& i) { return i.host.get() == this || !i.host; });
  system.reset();
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
  Time& time = engine.time();
  hook_ = engine.addHook(FramePhase::Tweens, [this, &time] {
    manager_.update(time.deltaTime(), time.unscaledDeltaTime());
  });
}

TweenSystem::~TweenSystem() { engine_.removeHook(hook_); }

TweenSystem* TweenSystem::of(const Engine& engine) {
  auto& list = installed();
  // An engine that was torn down leaves an entry whose host reads as none; a new engine may
  // later sit at the same address, so such entries never count.
  std::erase_if(list, [](const Installed& i) { return !i.host; });
  for (auto& i : list)
    if (i.engine == &engine) return i.host->system.get();
  return nullptr;
}

TweenSystem* TweenSystem::current() {
  const Engine* e = Engine::current();
  return e ? of(*e) : nullptr;
}

TweenManager& TweenSystem::install(Engine& engine) {
  if (TweenSystem* existing = of(engine)) return existing->manager();
  GameObject& obj = engine.scenes().persistentScene().createObject("[Tweens]");
  auto& host = obj.addComponent<TweenSystemHost>();
  host.system = std::make_unique<TweenSystem>(engine);
  installed().push_back({&engine, host.ref<TweenSystemHost>()});
  return host.system->manager();
}

TweenManager& tweens() {
  Engine* e = Engine::current();
  if (e && !e->isQuitting()) {
    if (TweenSystem* s = TweenSystem::of(*e)) return s->manager();
    return TweenSystem::install(*e);
  }
  if (e)
    if (TweenSystem* s = TweenSystem::of(*e)) return s->manager();
  static TweenManager idle;  // never stepped
  static bool warned = false;
  if (!warned) {
    spdlog::warn("tweens: no running engine; tweens made now never play");
    warned = true;
  }
  return idle;
}

}  // namespace engine::tween
