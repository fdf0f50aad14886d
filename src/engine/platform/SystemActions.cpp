/*
 * Carries out the two system requests through SDL, or only logs them when there is no screen.
 */
#include "engine/platform/SystemActions.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace engine::platform {

bool SdlSystemActions::openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  // Logs the address without its query string; with no '?', find gives npos and substr keeps it
  // whole.
  spdlog::warn("cannot open {}: {}", url.substr(0, url.find('?')), SDL_GetError());
  return false;
}

void SdlSystemActions::setScreenSleepAllowed(bool allowed) {
  if (allowed)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

bool LoggedSystemActions::openUrl(const std::string& url) {
  spdlog::info("open {} (not opened: no screen)", url);
  // Reports success, so callers carry on as if it had opened.
  return true;
}

void LoggedSystemActions::setScreenSleepAllowed(bool allowed) {
  spdlog::debug("screen sleep {}", allowed ? "allowed" : "kept off");
}

}  // namespace engine::platform
