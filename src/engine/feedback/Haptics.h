#pragma once
#include <string_view>

namespace engine::feedback {

// Plays a named haptic preset; the platform's haptics service implements it.
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void play(std::string_view preset) = 0;
};

}  // namespace engine::feedback
