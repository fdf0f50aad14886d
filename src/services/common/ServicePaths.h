#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Runner::Services {

// Where the services keep their files, first match wins:
//   state (the analytics event log): GAME_STATE_DIR, then $XDG_STATE_HOME/power-runner (an
//     absolute path), then $HOME/.local/state/power-runner, then ./power-runner-state;
//   config (the player's own services.json): GAME_CONFIG_DIR, then $XDG_CONFIG_HOME/power-runner,
//     then $HOME/.config/power-runner, then none.
struct ServicePaths {
  static constexpr const char* kAppFolder = "power-runner";
  static constexpr const char* kSettingsFile = "services.json";

  struct Sources {
    std::optional<std::string> gameDir;  // GAME_STATE_DIR or GAME_CONFIG_DIR
    std::optional<std::string> xdgHome;  // XDG_STATE_HOME or XDG_CONFIG_HOME
    std::optional<std::string> home;
  };

  static std::filesystem::path stateDir(const Sources& s);
  static std::optional<std::filesystem::path> configDir(const Sources& s);
  static std::filesystem::path stateDir();
  static std::optional<std::filesystem::path> configDir();
};

}  // namespace Runner::Services
