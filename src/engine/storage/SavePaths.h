#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Where the save file lives. First match wins:
//   1. the folder given on the command line (`--save-dir`, passed in as overrideDir),
//   2. the GAME_SAVE_DIR environment variable (a folder),
//   3. $XDG_DATA_HOME/power-runner, when XDG_DATA_HOME is an absolute path,
//   4. $HOME/.local/share/power-runner,
//   5. ./power-runner when there is no home folder at all.
class SavePaths {
 public:
  static constexpr const char* kFileName = "save.db";
  static constexpr const char* kAppFolder = "power-runner";

  // The inputs of the choice, so the rule can be checked without touching the process.
  struct Sources {
    std::optional<std::filesystem::path> overrideDir;
    std::optional<std::string> gameSaveDir;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
  };

  // The folder and the file for a folder given by the caller (none: empty) and the
  // environment. A given folder is made absolute at once, so a later change of the working
  // folder does not move the save.
  static std::filesystem::path saveDir(const std::filesystem::path& overrideDir = {});
  static std::filesystem::path saveFile(const std::filesystem::path& overrideDir = {});

  static Sources currentSources(const std::filesystem::path& overrideDir = {});
  static std::filesystem::path resolveDir(const Sources& sources);
};

}  // namespace engine
