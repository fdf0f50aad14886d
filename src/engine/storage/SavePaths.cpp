#include "engine/storage/SavePaths.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {

namespace {
std::mutex overrideMutex;
std::optional<std::filesystem::path> overridePath;

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || *value == '\0') return std::nullopt;
  return std::string(value);
}
}  // namespace

void SavePaths::setOverrideDir(const std::filesystem::path& dir) {
  std::optional<std::filesystem::path> value;
  if (!dir.empty()) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(dir, error);
    value = error ? dir : absolute;
  }
  std::lock_guard lock(overrideMutex);
  overridePath = std::move(value);
}

void SavePaths::clearOverrideDir() { setOverrideDir({}); }

std::optional<std::filesystem::path> SavePaths::overrideDir() {
  std::lock_guard lock(overrideMutex);
  return overridePath;
}

SavePaths::Sources SavePaths::currentSources() {
  return Sources{overrideDir(), environment("GAME_SAVE_DIR"), environment("XDG_DATA_HOME"),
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
  return std::filesystem::path(kAppFolder);
}

std::filesystem::path SavePaths::saveDir() { return resolveDir(currentSources()); }

std::filesystem::path SavePaths::saveFile() { return saveDir() / kFileName; }

}  // namespace engine
