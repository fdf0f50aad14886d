#pragma once

namespace engine::platform {

// While it lives, what C libraries write straight to the process's stderr goes nowhere: SDL's
// and ALSA's complaints while they probe for a display or a sound device, which a player cannot
// act on. The game says what happened in its own words afterwards. Not quiet: does nothing
// (--verbose keeps the libraries' lines).
class QuietStderr {
 public:
  explicit QuietStderr(bool quiet = true);
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace engine::platform
