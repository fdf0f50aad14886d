/*
 * Picks the state and config folders from three environment values, which the overloads without
 * arguments read anew at each call; it only computes paths and creates no folder.
 */
#include "services/common/ServicePaths.h"

#include <cstdlib>

namespace Runner::Services {

namespace {
std::optional<std::string> env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

// A relative value such as "state" is passed over and the next source tried, as the XDG rules ask.
bool absolute(const std::optional<std::string>& p) { return p && !p->empty() && (*p)[0] == '/'; }
}  // namespace

std::filesystem::path ServicePaths::stateDir(const Sources& s) {
  // Unlike the two below, this may be relative: it is resolved against the current directory, and
  // no app folder is added.
  if (s.gameDir) return std::filesystem::absolute(*s.gameDir);
  if (absolute(s.xdgHome)) return std::filesystem::path(*s.xdgHome) / kAppFolder;
  if (absolute(s.home)) return std::filesystem::path(*s.home) / ".local" / "state" / kAppFolder;
  return std::filesystem::absolute("power-runner-state");
}

std::optional<std::filesystem::path> ServicePaths::configDir(const Sources& s) {
  if (s.gameDir) return std::filesystem::absolute(*s.gameDir);
  if (absolute(s.xdgHome)) return std::filesystem::path(*s.xdgHome) / kAppFolder;
  if (absolute(s.home)) return std::filesystem::path(*s.home) / ".config" / kAppFolder;
  return std::nullopt;
}

std::filesystem::path ServicePaths::stateDir() {
  return stateDir({env("GAME_STATE_DIR"), env("XDG_STATE_HOME"), env("HOME")});
}

std::optional<std::filesystem::path> ServicePaths::configDir() {
  return configDir({env("GAME_CONFIG_DIR"), env("XDG_CONFIG_HOME"), env("HOME")});
}

}  // namespace Runner::Services
