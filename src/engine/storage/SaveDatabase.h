#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

namespace sqlite {
class Connection;
class Statement;
}  // namespace sqlite

struct SaveDatabaseOptions {
  // Names the moved-aside copy of a bad file; the system clock when empty.
  std::function<std::chrono::system_clock::time_point()> now;
  // How long a save waits for another process holding the file (a second copy of the game).
  std::chrono::milliseconds busyTimeout{1000};
  // Saves write a backup at most this often (a won level asks for one at once).
  std::chrono::seconds backupInterval{60};
  // How many backups stay beside the save.
  int backupsKept = 3;
};

// The one SQLite file behind SaveStore and PreferencesStore. Opening never fails as
// far as the game can tell: a damaged or foreign file, or one whose tables the game cannot
// use, is moved aside and the newest good backup restored (or a fresh save started); a
// folder or file that cannot be written gives an in-memory store for this run.
// Backups are consistent copies made with SQLite's online backup, kept beside the save.
// Main thread only, like the rest of the game.
class SaveDatabase {
 public:
  using Options = SaveDatabaseOptions;

  // Marks the file as ours ("PwRn") and says which layout it has.
  static constexpr std::int32_t kApplicationId = 0x5077526E;
  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kSaveTable = "save_values";
  static constexpr const char* kPreferencesTable = "preferences";
  // Values that could not be read, kept with their key before a default replaces them.
  static constexpr const char* kQuarantineTable = "quarantine";

  static std::shared_ptr<SaveDatabase> open(const std::filesystem::path& file,
                                            Options options = {});
  // The file chosen by SavePaths (command line, GAME_SAVE_DIR, XDG data folder).
  static std::shared_ptr<SaveDatabase> openDefault(Options options = {});
  static std::shared_ptr<SaveDatabase> openInMemory();

  ~SaveDatabase();
  SaveDatabase(const SaveDatabase&) = delete;
  SaveDatabase& operator=(const SaveDatabase&) = delete;

  // False when values only live in memory for this run.
  bool isPersistent() const { return persistent_; }
  // The file asked for (also when it could not be used).
  const std::filesystem::path& file() const { return file_; }
  // Where a bad file found at open was moved to, if one was.
  const std::optional<std::filesystem::path>& movedAsideTo() const { return movedAsideTo_; }
  // The backup the save was restored from at open, if it was.
  const std::optional<std::filesystem::path>& restoredFrom() const { return restoredFrom_; }
  // "wal" normally; "delete" where the file system cannot do WAL; "memory" in memory.
  const std::string& journalMode() const { return journalMode_; }

  sqlite::Connection& connection() { return *connection_; }

  // Runs `work` in one write transaction and commits it durably; rolls back and
  // rethrows when `work` or the commit throws.
  void writeTransaction(const std::function<void()>& work);

  // Starts a backup now (after a won level) on a worker thread of its own, which reads the
  // file through its own connection (a consistent snapshot; saves go on meanwhile), so a
  // frame never waits for the copy's disk writes. Asked while one is being written, the
  // worker makes another right after it, so the newest backup always holds the last save
  // before the request. False in memory. A backup that fails logs one error.
  bool backUp();
  // Called after every durable save: starts a backup when the last one is old enough.
  void afterSave();
  // Waits for a backup being written (tests; the destructor does it too).
  void finishBackups();

 private:
  SaveDatabase(std::filesystem::path file, std::unique_ptr<sqlite::Connection> connection,
               bool persistent, std::string journalMode);

  static std::shared_ptr<SaveDatabase> inMemoryAfter(const std::filesystem::path& file,
                                                     const std::string& reason);

  std::filesystem::path file_;
  std::optional<std::filesystem::path> movedAsideTo_;
  std::optional<std::filesystem::path> restoredFrom_;
  std::function<std::chrono::system_clock::time_point()> now_;
  std::chrono::seconds backupInterval_{60};
  int backupsKept_ = 3;
  std::optional<std::chrono::system_clock::time_point> lastBackup_;
  std::chrono::milliseconds busyTimeout_{1000};
  std::thread backupThread_;
  struct BackupState;
  std::shared_ptr<BackupState> backups_;
  bool persistent_;
  std::string journalMode_;
  std::unique_ptr<sqlite::Connection> connection_;
  std::unique_ptr<sqlite::Statement> begin_;
  std::unique_ptr<sqlite::Statement> commit_;
  std::unique_ptr<sqlite::Statement> rollback_;
};

}  // namespace engine
