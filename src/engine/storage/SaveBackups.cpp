/*
 * Keeps numbered copies of the save and brings one back when the save is lost. Writing builds the
 * copy under a temporary name, shifts the older copies up by one number and then renames the new
 * one into first place. Restoring walks from the newest copy to the oldest and stops at the first
 * that passes inspection and copies completely.
 */
#include "engine/storage/SaveBackups.h"

#include "engine/storage/SaveLayout.h"
#include "engine/storage/SqliteConnection.h"
#include "engine/storage/SqliteError.h"

#include <system_error>

namespace engine::savefile {

namespace {
// Appends to the file name itself, so "save.db" becomes "save.db.backup-1", whereas / would add a
// folder level.
std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
  std::filesystem::path result = file;
  result += suffix;
  return result;
}

// Side files go too, because SQLite could apply a leftover journal or log to a new database of the
// same name.
void removeWithSideFiles(const std::filesystem::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    std::filesystem::remove(withSuffix(file, suffix), ignored);
}
}  // namespace

std::filesystem::path backupPath(const std::filesystem::path& file, int number) {
  return withSuffix(file, ".backup-" + std::to_string(number));
}

bool anyBackup(const std::filesystem::path& file, int kept) {
  std::error_code ignored;
  for (int n = 1; n <= kept; ++n)
    if (std::filesystem::is_regular_file(backupPath(file, n), ignored)) return true;
  return false;
}

void writeBackup(sqlite::Connection& save, const std::filesystem::path& file, int kept) {
  const auto fresh = withSuffix(file, ".backup-new");
  removeWithSideFiles(fresh);  // what a crash during an earlier backup left
  {
    sqlite::Connection copy(fresh.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    copyDatabase(save, copy);
    // A plain file that can be read back without its side files.
    copy.queryText("PRAGMA journal_mode = DELETE");
  }
  std::error_code ignored;
  std::filesystem::remove(backupPath(file, kept), ignored);
  // Counts down so that each target name is already free. With three kept, 3 is removed, 2 becomes
  // 3 and 1 becomes 2; gaps are skipped.
  for (int n = kept - 1; n >= 1; --n)
    if (std::filesystem::exists(backupPath(file, n), ignored))
      std::filesystem::rename(backupPath(file, n), backupPath(file, n + 1));
  std::filesystem::rename(fresh, backupPath(file, 1));
}

Restored restoreNewestBackup(const std::filesystem::path& file, int kept) {
  Restored result;
  for (int n = 1; n <= kept; ++n) {
    const auto candidate = backupPath(file, n);
    std::error_code error;
    if (!std::filesystem::is_regular_file(candidate, error)) continue;
    try {
      // Read-only: a backup is never changed, not even by a look.
      sqlite::Connection backup(candidate.string(), SQLITE_OPEN_READONLY);
      const Inspection inspection = inspect(backup);
      // Empty, newer and damaged copies are all passed over, each with its reason.
      if (inspection.verdict != Verdict::Ours) {
        result.skipped.push_back(
            candidate.string() + ": " +
            (inspection.detail.empty() ? std::string("empty") : inspection.detail));
        continue;
      }
      {
        sqlite::Connection restored(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        copyDatabase(backup, restored);
      }
      // Set only once the copy is complete and its connection closed.
      result.from = candidate;
      return result;
    } catch (const std::exception& e) {
      result.skipped.push_back(candidate.string() + ": " + e.what());
      // This also runs when the backup could not even be opened, which is why no save may exist at
      // this path beforehand.
      removeWithSideFiles(file);  // a half-made copy is not a save
    }
  }
  return result;
}

}  // namespace engine::savefile
