#pragma once
#include <optional>
#include <string_view>

namespace engine::haptics {

// A haptic preset as controller rumble: the strength of the low- and high-frequency motors
// (0..1) for a time. Light presets lean on the small motor, heavy ones on the big one.
struct Rumble {
  float low = 0.f;
  float high = 0.f;
  int milliseconds = 0;
};

// The rumble of a preset by its name (a HapticType name); none for "None" or an unknown name.
std::optional<Rumble> rumbleFor(std::string_view preset);

}  // namespace engine::haptics
