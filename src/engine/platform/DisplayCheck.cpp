/*
 * Decides whether a display is there, once from the environment before SDL starts and once from
 * the driver SDL picked. Each rule is a function of plain strings, and a thin wrapper feeds it the
 * real values.
 */
#include "engine/platform/DisplayCheck.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace engine::platform {

namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: a negative char passed to tolower or isspace is undefined
           // behaviour.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool isUnrequestedOffscreen(const char* current, const char* requested) {
  // A null driver, as SDL reports before video is up, counts as not offscreen.
  if (!current || !equalsNoCase(current, "offscreen")) return false;
  std::string_view list = requested ? requested : "";
  while (!list.empty()) {
    const size_t comma = list.find(',');
    // For "x11, Offscreen" the first turn tests "x11", the second "Offscreen" without its space,
    // which matches. After the last comma, find gives npos and substr takes the rest.
    if (equalsNoCase(trim(list.substr(0, comma)), "offscreen")) return false;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return true;
}

bool runningWithoutDisplay() {
  // The hint falls back to the environment variable of the same name.
  return isUnrequestedOffscreen(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER));
}

bool namesADisplay(const char* requestedDriver, const char* x11Display,
                   const char* waylandDisplay) {
  // A value of blanks alone counts as unset.
  auto set = [](const char* v) { return v && !trim(v).empty(); };
  return set(requestedDriver) || set(x11Display) || set(waylandDisplay);
}

bool displayNamedByEnvironment() {
  return namesADisplay(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                       std::getenv("WAYLAND_DISPLAY"));
}

std::string noDisplayMessage() {
  return "no display found (no X11 or Wayland session): run with --headless, or start the game "
         "inside a desktop session (or under xvfb-run)";
}

}  // namespace engine::platform
