#pragma once
#include <string>
#include <string_view>

#include "engine/feedback/Haptics.h"

struct _SDL_GameController;

namespace engine::haptics {

// Plays haptic presets as rumble on a connected game controller, through SDL. The controller
// is found when a preset plays (the first one SDL knows as a game controller; another one when
// it is unplugged). Without a controller, or on one that cannot rumble, a play does nothing and
// says so in one log line (the first time). SDL ends each rumble after its time, as the event
// pump runs.
class ControllerHaptics final : public feedback::IHaptics {
 public:
  ControllerHaptics();  // starts SDL's game controller support
  ~ControllerHaptics() override;
  ControllerHaptics(const ControllerHaptics&) = delete;
  ControllerHaptics& operator=(const ControllerHaptics&) = delete;

  void play(std::string_view preset) override;
  // The controller rumble goes to; none when no game controller is connected.
  bool hasController();
  std::string controllerName();
  int rumblesPlayed() const { return played_; }

 private:
  _SDL_GameController* controller();
  void noteOnce(bool& said, const std::string& line);

  bool sdlReady_ = false;
  _SDL_GameController* controller_ = nullptr;
  int played_ = 0;
  bool saidNoController_ = false, saidNoRumble_ = false, saidUnknown_ = false;
};

}  // namespace engine::haptics
