/*
 * Moves an unusable save and its SQLite side files to a free sibling name built from a UTC time.
 * The name is settled first, by probing the candidate and the side names it would bring along.
 * Then the main file is renamed, and after it whichever side files exist, under the same new stem.
 */
#include "engine/storage/SaveFileQuarantine.h"

#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

namespace {
constexpr std::array<std::string_view, 3> kSideSuffixes{"-wal", "-shm", "-journal"};

std::string timestamp(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

bool taken(const std::filesystem::path& candidate) {
  std::error_code error;
  // symlink_status does not follow links, so a dangling link also counts as taken; a plain exists
  // would miss it and the rename would replace it.
  if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error))) return true;
  for (auto suffix : kSideSuffixes)
    if (std::filesystem::exists(
            std::filesystem::symlink_status(withSuffix(candidate, suffix), error)))
      return true;
  return false;
}
}  // namespace

std::filesystem::path moveAsideBadFile(const std::filesystem::path& file,
                                       std::chrono::system_clock::time_point now) {
  const std::filesystem::path base = withSuffix(file, ".corrupt-" + timestamp(now));
  std::filesystem::path target = base;
  // The plain name is tried first, then "-2", "-3" and so on; if "-1000" is taken too, the loop
  // throws before anything has moved.
  for (int n = 2; taken(target); ++n) {
    if (n > 1000)
      throw std::filesystem::filesystem_error("no free name to move the file to", file,
                                              std::make_error_code(std::errc::file_exists));
    std::string counter = std::to_string(n);
    counter.insert(counter.begin(), '-');
    target = withSuffix(base, counter);
  }

  // The main file goes first: if this throws, the side files are still beside it under their
  // matching names.
  std::filesystem::rename(file, target);
  for (auto suffix : kSideSuffixes) {
    const auto side = withSuffix(file, suffix);
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(side, error)))
      std::filesystem::rename(side, withSuffix(target, suffix));
  }
  return target;
}

}  // namespace engine
