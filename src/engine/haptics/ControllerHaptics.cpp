/*
 * Turns preset names into rumble on one game controller through SDL. A play looks up the strengths
 * first, then finds a controller, reusing the open one while it stays attached, and then starts
 * the rumble. Failures end the play with at most a log line, held back by the said flags, and
 * played_ counts just the rumbles SDL accepted.
 */
#include "engine/haptics/ControllerHaptics.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/haptics/RumblePresets.h"

namespace engine::haptics {
namespace {
Uint16 motor(float strength) {
  // Clamped first, because a value above 1 would wrap around in the 16-bit cast. A strength of 0.5
  // gives 32768.
  return static_cast<Uint16>(std::lround(std::clamp(strength, 0.f, 1.f) * 0xFFFF));
}
}  // namespace

ControllerHaptics::ControllerHaptics() {
  sdlReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!sdlReady_) spdlog::info("haptics: no game controller support ({})", SDL_GetError());
}

ControllerHaptics::~ControllerHaptics() {
  // The controller is closed while its subsystem is still up. SDL counts subsystem starts, so the
  // quit is made only if the start succeeded.
  if (controller_) SDL_GameControllerClose(controller_);
  if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerHaptics::noteOnce(bool& said, const std::string& line) {
  if (!said) spdlog::info("{}", line);
  said = true;
}

_SDL_GameController* ControllerHaptics::controller() {
  if (!sdlReady_) return nullptr;
  if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
  if (controller_) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  // An open that fails leaves controller_ null, so the search goes on to the next device.
  for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
    if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  if (controller_) {
    // Lets the "no controller" line be logged again if this one is unplugged later.
    saidNoController_ = false;
    spdlog::info("haptics: rumble on '{}'", controllerName());
  }
  return controller_;
}

bool ControllerHaptics::hasController() { return controller() != nullptr; }

// Reads the handle already held without searching, so the name is empty until play() or
// hasController() has found a controller.
std::string ControllerHaptics::controllerName() {
  const char* n = controller_ ? SDL_GameControllerName(controller_) : nullptr;
  return n ? n : "";
}

void ControllerHaptics::play(std::string_view preset) {
  const auto rumble = rumbleFor(preset);
  if (!rumble) {
    // "None" has no table row either, but it is a request for silence and not a mistake to log.
    if (preset != "None")
      noteOnce(saidUnknown_,
               "haptics: unknown preset '" + std::string(preset) + "'; nothing plays");
    return;
  }
  auto* c = controller();
  if (!c) {
    noteOnce(saidNoController_, "haptics: no game controller connected; haptic presets do nothing");
    return;
  }
  if (SDL_GameControllerRumble(c, motor(rumble->low), motor(rumble->high),
                               static_cast<Uint32>(rumble->milliseconds)) != 0) {
    noteOnce(saidNoRumble_, "haptics: '" + controllerName() + "' cannot rumble (" +
                                std::string(SDL_GetError()) + ")");
    return;
  }
  ++played_;
}

}  // namespace engine::haptics
