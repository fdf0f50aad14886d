/*
 * Runs the calls listed in content when the button on its object is clicked. Each call names an
 * operation, and resolve looks for a component that offers it through IButtonOperations, so
 * content needs no link to a concrete screen class. Lookup happens at click time, just before each
 * call runs.
 */
#include "ui/boxes/ButtonCalls.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "ui/boxes/IButtonOperations.h"

namespace Runner::Core::UI {

void ButtonCalls::Call::reflect(engine::FieldIO& io) {
  engine::field(io, "object", object);
  engine::field(io, "type", type);
  engine::field(io, "operation", operation);
}

void ButtonCalls::reflect(engine::FieldIO& io) {
  engine::field(io, "calls", calls);
  engine::field(io, "onClick", onClick);
}

void ButtonCalls::onEnable() {
  auto* button = getComponent<engine::ui::Button>();
  if (!button) {
    spdlog::warn("ButtonCalls on \"{}\": no button to listen to", name());
    return;
  }
  ButtonCalls* self = this;  // removed in onDisable
  hook_ = button->onClick.addListener([self] { self->Click(); });
  heard_ = button->ref<engine::ui::Button>();
}

void ButtonCalls::onDisable() {
  // Goes through the Ref taken in onEnable, since the button may already be gone.
  if (auto* b = heard_.get()) b->onClick.removeListener(hook_);
  heard_.reset();
}

std::function<void()> ButtonCalls::resolve(const Call& c) const {
  auto offered = [&](engine::Component& comp) -> std::function<void()> {
    if (comp.isDestroyed() || (!c.type.empty() && comp.typeName() != c.type)) return {};
    auto* ops = dynamic_cast<IButtonOperations*>(&comp);
    return ops ? ops->Operation(c.operation) : std::function<void()>{};
  };
  // A call with an object searches that object alone and doesn't fall back to the scenes. Without
  // an object a type is required, and the first match in the scenes wins.
  if (auto* g = c.object.get()) {
    for (auto& comp : g->components())
      if (auto fn = offered(*comp)) return fn;
    return {};
  }
  if (c.type.empty()) return {};
  for (auto* s : engine::Engine::get().scenes().allScenes())
    for (auto* comp : s->findComponents<engine::Component>(false))
      if (auto fn = offered(*comp)) return fn;
  return {};
}

void ButtonCalls::Click() {
  auto keep = shared_from_this();  // a call may destroy the button
  onClick.Invoke(&gameObject());
  // Loops over a copy, so an operation that changes the list can't break the iteration.
  const auto snapshot = calls;
  for (const auto& c : snapshot) {
    if (auto fn = resolve(c)) {
      fn();
    } else {
      spdlog::warn("ButtonCalls on \"{}\": no screen offers \"{}\"", name(), c.operation);
    }
  }
}

}  // namespace Runner::Core::UI
