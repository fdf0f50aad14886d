/*
 * Runs the calls set up in content, then the listeners added by code. For each call, run either
 * raises a channel or finds an object through targetOf and acts on its active flag, tween player
 * or UIElement. A call that finds no object is skipped and the next one still runs.
 */
#include "ui/framework/ConfiguredEvent.h"

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.h"
#include "engine/tween/scene/TweenPlayer.h"
#include "messaging/GameEvent.h"
#include "ui/framework/UIElement.h"

namespace OrbitEngine::UI {

void ConfiguredCall::reflect(engine::FieldIO& io) {
  engine::field(io, "action", action);
  engine::field(io, "object", object);
  engine::field(io, "path", path);
  engine::field(io, "value", value);
  engine::field(io, "channel", channel);
}

void ConfiguredEvent::reflect(engine::FieldIO& io) { engine::field(io, "calls", calls); }

namespace {

// The object reference wins; the path is tried only when it yields nothing, and needs a live owner
// to start from.
engine::GameObject* targetOf(const ConfiguredCall& c, engine::GameObject* owner) {
  if (auto* g = c.object.get()) return g;
  if (!owner || owner->isDestroyed()) return nullptr;
  if (c.path.empty() || c.path == ".") return owner;
  auto* t = owner->transform().find(c.path);
  return t ? &t->gameObject() : nullptr;
}

void run(const ConfiguredCall& c, engine::GameObject* owner) {
  if (c.action == EventAction::Raise) {
    if (c.channel) c.channel->Raise();
    return;
  }
  engine::GameObject* g = targetOf(c, owner);
  if (!g) {
    // The warning uses the owner's name, so without an owner the call is skipped silently.
    if (owner)
      spdlog::warn("event of \"{}\": no object at \"{}\"; call skipped", owner->name(), c.path);
    return;
  }
  // An object lacking the component an action needs is left as it is.
  switch (c.action) {
    case EventAction::SetActive:
      g->setActive(c.value);
      break;
    case EventAction::PlayForward:
      if (auto* p = g->getComponent<engine::tween::TweenPlayer>()) p->playForward();
      break;
    case EventAction::PlayBackward:
      if (auto* p = g->getComponent<engine::tween::TweenPlayer>()) p->playBackward();
      break;
    case EventAction::Show:
      if (auto* e = g->getComponent<UIElement>()) e->show();
      break;
    case EventAction::Close:
      if (auto* e = g->getComponent<UIElement>()) e->close();
      break;
    // Handled before the switch; listed so that each action has a case.
    case EventAction::Raise:
      break;
  }
}

}  // namespace

void ConfiguredEvent::Invoke(engine::GameObject* owner) const {
  // A call may destroy the owner: keep it alive until the listeners have run.
  std::shared_ptr<engine::GameObject> keep = owner ? owner->shared_from_this() : nullptr;
  // Iterates over a copy, so a call that changes the list does not disturb the loop.
  const auto snapshot = calls;
  for (const auto& c : snapshot) run(c, owner);
  listeners_.invoke();
}

}  // namespace OrbitEngine::UI
