/*
 * Checks the options before the run and returns a message for the first problem it meets, or an
 * empty string when there is none. The file checks pass an error code, so a failed lookup counts
 * as "no" instead of throwing.
 */
#include "game/RunOptions.h"

#include <cmath>
#include <filesystem>

#include "engine/core/SceneManager.h"

namespace fs = std::filesystem;

std::string checkRunOptions(const RunOptions& o) {
  std::error_code ec;
  if (o.frames < -1) return "--frames must be 0 or more";
  // Exactly -1.0 is the unset value and passes. NaN differs from it and then fails isfinite, so it
  // is refused like -2 or infinity.
  if (o.seconds != -1.0 && !(std::isfinite(o.seconds) && o.seconds >= 0.0))
    return "--seconds must be a number of seconds, 0 or more";
  if (!o.scene.empty() && !engine::isSceneName(o.scene))
    return "--scene: \"" + o.scene + "\" is not a scene name (a name such as \"Home\", not a path)";
  if (!o.contentDir.empty()) {
    if (!fs::exists(o.contentDir, ec))
      return "--content: the folder " + o.contentDir + " does not exist";
    if (!fs::is_directory(o.contentDir, ec))
      return "--content: " + o.contentDir + " is not a folder";
  }
  if (!o.record.empty()) {
    if (fs::is_directory(o.record, ec)) return "--record: " + o.record + " is a folder, not a file";
    const fs::path folder = fs::path(o.record).parent_path();
    // A bare file name has no parent path and lands in the working directory, so there is no
    // folder to check.
    if (!folder.empty() && !fs::is_directory(folder, ec))
      return "--record: the folder " + folder.string() + " does not exist";
  }
  if (!o.replay.empty()) {
    if (fs::is_directory(o.replay, ec))
      return "--replay: " + o.replay + " is a folder, not a recording";
    if (!fs::exists(o.replay, ec)) return "--replay: " + o.replay + " does not exist";
  }
  return {};
}
