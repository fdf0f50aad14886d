#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"

namespace engine::animation {

// The optional argument of an animation event. Content may give any of the four; the handler
// reads the one its operation takes.
struct AnimationEventArg {
  std::string text;        // "string"
  int intValue = 0;        // "int"
  float floatValue = 0.f;  // "float"
  std::string enumName;    // "enum": a member name of the receiving operation's enumeration

  // The member named by `enum`, or numbered by `int` when no name is given; none when the name
  // is not a member of E (E needs an engine::EnumNames specialisation for names).
  template <class E>
  std::optional<E> asEnum() const {
    if (enumName.empty()) return E(intValue);
    if constexpr (HasEnumNames<E>::value) {
      int i = 0;
      for (std::string_view n : EnumNames<E>::names) {
        if (n == enumName) return E(i);
        ++i;
      }
    }
    return std::nullopt;
  }
};

}  // namespace engine::animation
