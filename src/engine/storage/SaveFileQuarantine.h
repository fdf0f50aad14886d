#pragma once

#include <chrono>
#include <filesystem>

namespace engine {

// Moves a save file that cannot be used out of the way, next to where it was, as
// "<name>.corrupt-YYYYMMDD-HHMMSS" (UTC; "-2", "-3", ... when that name is taken).
// SQLite's side files (-wal, -shm, -journal) go with it, so a stale log can never be
// replayed into the fresh save. Returns the new path; throws std::filesystem::filesystem_error
// when the file cannot be moved (it is then left where it was).
std::filesystem::path moveAsideBadFile(const std::filesystem::path& file,
                                       std::chrono::system_clock::time_point now);

}  // namespace engine
