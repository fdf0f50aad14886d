#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Template.h"

namespace Runner::Core {

// A value keyed by a state text ("Default", "Locked", ...).
template <class T>
struct DictionaryObject {
  std::string state = "Default";
  T value{};
  void reflect(engine::FieldIO& io) {
    engine::field(io, "state", state);
    engine::field(io, "value", value);
  }
};

// A text that may be a localisation term.
struct LocalizeString {
  std::string value;
  bool IsLocalizeValue = false;
  void reflect(engine::FieldIO& io) {
    engine::field(io, "value", value);
    engine::field(io, "IsLocalizeValue", IsLocalizeValue);
  }
};

// Sprites are named images of the UI atlas.
using Sprite = std::string;
using DictionarySprite = DictionaryObject<Sprite>;
using DictionaryModel = DictionaryObject<std::shared_ptr<engine::Template>>;
using DictionaryString = DictionaryObject<LocalizeString>;

// First entry whose state equals the key; none when there is none.
template <class T>
const DictionaryObject<T>* FindByState(const std::vector<DictionaryObject<T>>& list,
                                       const std::string& state) {
  for (auto& e : list)
    if (e.state == state) return &e;
  return nullptr;
}

}  // namespace Runner::Core
