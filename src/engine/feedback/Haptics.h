#pragma once
#include <string_view>

#include "engine/core/Reflect.h"

namespace engine::feedback {

// The haptic presets: light taps for selections, patterns for outcomes, impacts by weight.
enum class HapticType {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
  None
};

}  // namespace engine::feedback

namespace engine {
template <>
struct EnumNames<feedback::HapticType> {
  static constexpr const char* names[] = {
      "Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
      "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
};
}  // namespace engine

namespace engine::feedback {

inline std::string_view hapticTypeName(HapticType t) {
  return EnumNames<HapticType>::names[static_cast<int>(t)];
}

// Plays a named haptic preset (a HapticType's name); the platform's haptics service implements
// it. An unknown name plays nothing.
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void play(std::string_view preset) = 0;
};

}  // namespace engine::feedback
