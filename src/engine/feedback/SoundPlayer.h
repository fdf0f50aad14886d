#pragma once
#include <string_view>

namespace engine::feedback {

// Plays named sound effects for feedback sequences; the sound manager implements it.
class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  virtual void playOneShot(std::string_view sound, float volume) = 0;
};

}  // namespace engine::feedback
