#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::sqlite {
class Connection;
}

namespace engine::savefile {

// Backups sit beside the save as "<name>.backup-1" (the newest) to "<name>.backup-N".
std::filesystem::path backupPath(const std::filesystem::path& file, int number);
bool anyBackup(const std::filesystem::path& file, int kept);

// Writes a consistent copy of the open save as the newest backup and keeps `kept` of them.
// The copy is complete before it takes a backup's name, so a crash leaves the old ones.
// Throws sqlite::Error or std::filesystem::filesystem_error.
void writeBackup(sqlite::Connection& save, const std::filesystem::path& file, int kept);

struct Restored {
  std::optional<std::filesystem::path> from;  // none: no backup was good
  std::vector<std::string> skipped;           // backups that were not, and why
};

// Copies the newest backup that is a good save of ours to `file` (which must not exist).
// Never throws; a backup that cannot be read is skipped and left as it is.
Restored restoreNewestBackup(const std::filesystem::path& file, int kept);

}  // namespace engine::savefile
