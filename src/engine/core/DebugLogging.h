#pragma once

namespace engine {

class Engine;

// The switch for the game's debug lines (the platform log's debug level). The splash scene sets
// it at start from its enableDebug field; a developer's --verbose (or GAME_VERBOSE=1) holds it on
// whatever the splash says. Off, only info lines, warnings and errors are written.
class DebugLogging {
 public:
  static DebugLogging& of(Engine& engine);

  void setEnabled(bool on);
  void setHeldOn(bool on);
  bool enabled() const { return enabled_ || heldOn_; }

 private:
  void apply() const;
  bool enabled_ = false;
  bool heldOn_ = false;
};

// GAME_VERBOSE set to anything but "" or "0".
bool verboseRequestedByEnvironment();

}  // namespace engine
