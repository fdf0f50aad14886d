#pragma once
#include <string>

namespace engine::platform {

// SDL quietly falls back to its offscreen driver when there is no X11 or
// Wayland display. True when that happened, i.e. the current driver is
// "offscreen" although SDL_VIDEODRIVER did not ask for it. Call after the
// window (the video subsystem) is up.
bool runningWithoutDisplay();

// The rule itself: `current` is the driver SDL chose, `requested` the
// SDL_VIDEODRIVER value (null or empty when unset; may be a comma list).
bool isUnrequestedOffscreen(const char* current, const char* requested);

// Before SDL is asked: false when nothing says where a display is (no SDL_VIDEODRIVER, DISPLAY
// or WAYLAND_DISPLAY), so the game can say so without SDL's own probe messages.
bool displayNamedByEnvironment();

// The rule itself, given those three variables (null or empty when unset).
bool namesADisplay(const char* requestedDriver, const char* x11Display, const char* waylandDisplay);

// One line for the user, pointing at --headless.
std::string noDisplayMessage();

}  // namespace engine::platform
