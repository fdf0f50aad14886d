#pragma once
#include "engine/core/Component.h"
#include "ui/framework/ConfiguredEvent.h"

namespace Runner::Core::UI {

// Raises its configured events when its object is switched on or off.
class EventBehaviour : public engine::Component {
 public:
  OrbitEngine::UI::ConfiguredEvent onEnableEvent;
  OrbitEngine::UI::ConfiguredEvent onDisableEvent;

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "onEnableEvent", onEnableEvent);
    engine::field(io, "onDisableEvent", onDisableEvent);
  }
  void onEnable() override { onEnableEvent.Invoke(&gameObject()); }
  void onDisable() override { onDisableEvent.Invoke(&gameObject()); }
};

}  // namespace Runner::Core::UI
