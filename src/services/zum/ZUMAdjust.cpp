/*
 * Keeps a list of event names and tokens behind one registered instance that outlives scene
 * changes, and finds a token by exact name, the first match winning over later duplicates.
 */
#include "services/zum/ZUMAdjust.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/common/ServiceSlot.h"

ZUMAdjust* ZUMAdjust::Instance() { return Runner::Services::registeredInstance<ZUMAdjust>(); }

std::string ZUMAdjust::TokenOf(const std::string& eventName) const {
  for (const auto& e : AdjustEvents)
    if (e.eventName == eventName) return e.token;
  return {};
}

void ZUMAdjust::awake() {
  Runner::Services::registerInstance(*this);
  engine::Engine::get().dontDestroyOnLoad(gameObject());
}

void ZUMAdjust::onDestroy() { Runner::Services::unregisterInstance(*this); }
