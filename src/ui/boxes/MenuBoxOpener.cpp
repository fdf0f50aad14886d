/*
 * Connects a show channel to the box it opens. Raising the channel calls Open, which looks the box
 * up through Box and shows it. OpenMenuBox is the sending side, for callers that know just the
 * channel's name.
 */
#include "ui/boxes/MenuBoxOpener.h"

#include <spdlog/spdlog.h>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "ui/boxes/IMenuBox.h"

namespace Runner::Core::UI {

void MenuBoxOpener::reflect(engine::FieldIO& io) {
  engine::field(io, "showEvent", showEvent);
  engine::field(io, "box", box);
}

void MenuBoxOpener::awake() {
  if (showEvent) showEvent->AddListener(this, &MenuBoxOpener::Open);
}

void MenuBoxOpener::onDestroy() {
  if (showEvent) showEvent->RemoveListener(this, &MenuBoxOpener::Open);
}

// Searched on each call, so no pointer to a destroyed component is kept. The first live component
// that implements IMenuBox wins.
IMenuBox* MenuBoxOpener::Box() const {
  auto* target = box.get();
  if (!target) return nullptr;
  for (auto& c : target->components())
    if (auto* b = dynamic_cast<IMenuBox*>(c.get()); b && !c->isDestroyed()) return b;
  return nullptr;
}

void MenuBoxOpener::Open() {
  if (auto* b = Box()) {
    b->show();
    return;
  }
  spdlog::warn("ZUM \"{}\": no box to open on its box object", name());
}

// True means the channel was found and raised, not that a box opened.
bool OpenMenuBox(engine::Engine& engine, const std::string& channelName) {
  auto channel = engine.assets().get<GameEvent>(channelName);
  if (!channel) return false;
  channel->Raise();
  return true;
}

}  // namespace Runner::Core::UI
