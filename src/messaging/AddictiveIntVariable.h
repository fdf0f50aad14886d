#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "messaging/Variable.h"

// Counts how many of these components are active: +1 when enabled, -1 when disabled.
class AddictiveIntVariable : public engine::Component {
 public:
  std::shared_ptr<IntVariable> variable;
  void reflect(engine::FieldIO& io) override { engine::field(io, "variable", variable); }
  void onEnable() override {
    if (variable) variable->SetValue(variable->Value() + 1);
  }
  void onDisable() override {
    if (variable) variable->SetValue(variable->Value() - 1);
  }
};

// An event with one int argument whose listeners are set up on the scene object.
class IntArgumentEvent {
 public:
  void AddListener(const void* key, std::function<void(int)> fn) {
    listeners_.add(ListenerKey::of(key, nullptr, 9), std::move(fn));
  }
  void RemoveListener(const void* key) { listeners_.remove(ListenerKey::of(key, nullptr, 9)); }
  void Invoke(int arg) { listeners_.raise(arg); }

 private:
  Listeners<int> listeners_;
};
