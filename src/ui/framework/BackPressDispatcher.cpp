#include "ui/framework/BackPressDispatcher.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "ui/framework/IBackBehaviour.h"

namespace OrbitEngine::UI {

bool dispatchBackPress(engine::Engine& engine) {
  struct Candidate {
    engine::Ref<engine::Component> component;
    IBackBehaviour* back;
    int index;
  };
  std::vector<Candidate> open;
  // Scene order is drawing order: later objects are drawn over earlier ones.
  auto found = engine.findObjectsOfType<IBackBehaviour>();
  for (auto it = found.rbegin(); it != found.rend(); ++it) {
    auto* c = dynamic_cast<engine::Component*>(*it);
    if (!c || !c->isActiveAndEnabled()) continue;
    open.push_back({c->ref(), *it, (*it)->GetIndex()});
  }
  std::stable_sort(open.begin(), open.end(),
                   [](const Candidate& a, const Candidate& b) { return a.index > b.index; });
  for (auto& o : open) {
    // An earlier panel's OnBack may have closed or destroyed this one.
    auto* c = o.component.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    auto keep = c->shared_from_this();
    o.back->OnBack();
    if (o.back->BlockHere()) return true;
  }
  return false;
}

bool BackPressDispatcher::backPressed() { return dispatchBackPress(engine::Engine::get()); }

void BackPressDispatcher::awake() {
  // Looked up once: the engine's input lives as long as the engine.
  if (!input_) input_ = &engine::Engine::get().service<engine::input::Input>();
}

void BackPressDispatcher::update() {
  if (input_ && input_->backPressed()) backPressed();
}

}  // namespace OrbitEngine::UI
