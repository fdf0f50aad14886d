/*
 * Picks the save folder in two stages: the override and the environment are first gathered into a
 * Sources value, then a pure function applies the order of preference to it. The public folder and
 * file lookups run both stages on every call, so they follow changes to the environment.
 */
#include "engine/storage/SavePaths.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the choice falls through to the next source.
  if (!value || *value == '\0') return std::nullopt;
  return std::string(value);
}
}  // namespace

SavePaths::Sources SavePaths::currentSources(const std::filesystem::path& overrideDir) {
  std::optional<std::filesystem::path> given;
  if (!overrideDir.empty()) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(overrideDir, error);
    // If no absolute form can be computed, the given path is kept as it is, so the caller's choice
    // still wins.
    given = error ? overrideDir : absolute;
  }
  return Sources{given, environment("GAME_SAVE_DIR"), environment("XDG_DATA_HOME"),
                 environment("HOME")};
}

std::filesystem::path SavePaths::resolveDir(const Sources& sources) {
  if (sources.overrideDir && !sources.overrideDir->empty()) return *sources.overrideDir;
  if (sources.gameSaveDir && !sources.gameSaveDir->empty()) return *sources.gameSaveDir;
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (sources.xdgDataHome && std::filesystem::path(*sources.xdgDataHome).is_absolute())
    return std::filesystem::path(*sources.xdgDataHome) / kAppFolder;
  if (sources.home && !sources.home->empty())
    return std::filesystem::path(*sources.home) / ".local" / "share" / kAppFolder;
  // Relative, so the result depends on the working folder at the time it is used.
  return std::filesystem::path(kAppFolder);
}

std::filesystem::path SavePaths::saveDir(const std::filesystem::path& overrideDir) {
  return resolveDir(currentSources(overrideDir));
}

std::filesystem::path SavePaths::saveFile(const std::filesystem::path& overrideDir) {
  return saveDir(overrideDir) / kFileName;
}

}  // namespace engine
