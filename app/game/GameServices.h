#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/RunOptions.h"
#include "services/common/ServiceSettings.h"

namespace engine {
class Engine;
}

// The outside services of a run, installed on its engine: the services' settings, the system
// actions, remote values, analytics, the house-ad network with its presenter, local
// notifications and the review flow. With a window, ads are cards on screen and reminders go to
// the desktop; without one, ads complete at once (or fail, by the settings or --ads) and
// reminders go to the log.
struct GameServices {
  Runner::Services::ServiceSettings settings;
  std::vector<std::string> settingsErrors;

  // Reads the settings (shipped, the player's, the environment, then the command line).
  static Runner::Services::ServiceSettings loadSettings(const std::string& contentDir,
                                                        const RunOptions& options,
                                                        std::vector<std::string>& errors);
  // Installs every service on the engine; `window` says whether the run shows a screen.
  static void install(engine::Engine& engine, const std::string& contentDir,
                      const RunOptions& options, bool window);
};
