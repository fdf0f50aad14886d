#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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
};

// The one SQLite file behind SaveStore and PreferencesStore. Opening never fails as
// far as the game can tell: a damaged or foreign file is moved aside and a fresh save
// started; a folder that cannot be written gives an in-memory store for this run.
// Main thread only, like the rest of the game.
class SaveDatabase {
 public:
  using Options = SaveDatabaseOptions;

  // Marks the file as ours ("PwRn") and says which layout it has.
  static constexpr std::int32_t kApplicationId = 0x5077526E;
  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kSaveTable = "save_values";
  static constexpr const char* kPreferencesTable = "preferences";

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
  // "wal" normally; "delete" where the file system cannot do WAL; "memory" in memory.
  const std::string& journalMode() const { return journalMode_; }

  sqlite::Connection& connection() { return *connection_; }

  // Runs `work` in one write transaction and commits it durably; rolls back and
  // rethrows when `work` or the commit throws.
  void writeTransaction(const std::function<void()>& work);

 private:
  SaveDatabase(std::filesystem::path file, std::unique_ptr<sqlite::Connection> connection,
               bool persistent, std::string journalMode);

  static std::shared_ptr<SaveDatabase> inMemoryAfter(const std::filesystem::path& file,
                                                     const std::string& reason);

  std::filesystem::path file_;
  std::optional<std::filesystem::path> movedAsideTo_;
  bool persistent_;
  std::string journalMode_;
  std::unique_ptr<sqlite::Connection> connection_;
  std::unique_ptr<sqlite::Statement> begin_;
  std::unique_ptr<sqlite::Statement> commit_;
  std::unique_ptr<sqlite::Statement> rollback_;
};

}  // namespace engine
