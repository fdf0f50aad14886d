#pragma once
#include <string>

#include "engine/core/Reflect.h"
#include "messaging/GameEvent.h"

// A named shared value. It starts every run at the value configured on the asset; setting it
// notifies its listeners (with the new value, or without payload).
template <class T>
class Variable : public TypedGameEvent<T> {
 public:
  const T& Value() const { return value_; }
  void SetValue(const T& v) {
    value_ = v;
    Notify();
  }
  // Tells the listeners again, e.g. after the value was changed in place.
  void Notify() { this->Raise(value_); }
  void RemoveAll() { this->RemoveAllListeners(); }

  T InitialValue{};
  void reflect(engine::FieldIO& io) override { engine::field(io, "value", InitialValue); }
  void onAfterDeserialize() override { value_ = InitialValue; }

 protected:
  T& MutableValue() { return value_; }

 private:
  T value_{};
};

class IntVariable : public Variable<int> {};
class FloatVariable : public Variable<float> {};
class BoolVariable : public Variable<bool> {};
class StringVariable : public Variable<std::string> {};
