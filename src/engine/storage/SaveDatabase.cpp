#include "engine/storage/SaveDatabase.h"

#include "engine/storage/SaveBackups.h"
#include "engine/storage/SaveFileQuarantine.h"
#include "engine/storage/SaveLayout.h"
#include "engine/storage/SavePaths.h"
#include "engine/storage/SqliteConnection.h"
#include "engine/storage/SqliteError.h"
#include "engine/storage/SqliteStatement.h"

#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

namespace engine {

namespace {

using savefile::Inspection;
using savefile::Verdict;

// WAL: a commit is one append and one fsync of the log, against two or three fsyncs
// (journal, file, journal removal) for a rollback journal, and saves happen on every
// variable change. synchronous=FULL makes each commit durable when the call returns.
std::string configureDurability(sqlite::Connection& connection) {
  std::string mode = connection.queryText("PRAGMA journal_mode = WAL");
  if (mode != "wal") {
    spdlog::warn(
        "Save store: WAL is not available here (journal mode {}); using a rollback journal", mode);
    mode = connection.queryText("PRAGMA journal_mode = DELETE");
  }
  // fullfsync only matters on Apple systems, where plain fsync does not reach the disk.
  connection.execute(
      "PRAGMA synchronous = FULL; PRAGMA fullfsync = ON; PRAGMA checkpoint_fullfsync = ON");
  return mode;
}

// Checked before SQLite sees the file: opening a file that is not a database still
// lets SQLite touch a -wal beside it, and a bad file must be moved aside as it was.
bool lacksSqliteHeader(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error || size == 0) return false;  // absent, empty or unreadable: SQLite decides
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its NUL
  char header[sizeof kMagic] = {};
  in.read(header, sizeof header);
  return in.gcount() != static_cast<std::streamsize>(sizeof header) ||
         std::memcmp(header, kMagic, sizeof header) != 0;
}

bool isDamage(const sqlite::Error& error) {
  return error.primaryCode() == SQLITE_NOTADB || error.primaryCode() == SQLITE_CORRUPT;
}

}  // namespace

SaveDatabase::SaveDatabase(std::filesystem::path file,
                           std::unique_ptr<sqlite::Connection> connection, bool persistent,
                           std::string journalMode)
    : file_(std::move(file)),
      persistent_(persistent),
      journalMode_(std::move(journalMode)),
      connection_(std::move(connection)),
      begin_(std::make_unique<sqlite::Statement>(*connection_, "BEGIN IMMEDIATE")),
      commit_(std::make_unique<sqlite::Statement>(*connection_, "COMMIT")),
      rollback_(std::make_unique<sqlite::Statement>(*connection_, "ROLLBACK")) {}

SaveDatabase::~SaveDatabase() {
  finishBackups();
  // Statements before the connection they belong to.
  begin_.reset();
  commit_.reset();
  rollback_.reset();
}

std::shared_ptr<SaveDatabase> SaveDatabase::openDefault(Options options) {
  return open(SavePaths::saveFile(), std::move(options));
}

std::shared_ptr<SaveDatabase> SaveDatabase::openInMemory() {
  auto connection =
      std::make_unique<sqlite::Connection>(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  savefile::createSchema(*connection, true);
  return std::shared_ptr<SaveDatabase>(
      new SaveDatabase({}, std::move(connection), false, "memory"));
}

std::shared_ptr<SaveDatabase> SaveDatabase::inMemoryAfter(const std::filesystem::path& file,
                                                          const std::string& reason) {
  spdlog::error(
      "Save store: {}; the game keeps running with an in-memory store and progress will "
      "not be kept after quitting",
      reason);
  auto database = openInMemory();
  database->file_ = file;
  return database;
}

std::shared_ptr<SaveDatabase> SaveDatabase::open(const std::filesystem::path& file,
                                                 Options options) {
  const auto now = options.now ? options.now : [] { return std::chrono::system_clock::now(); };
  const std::string name = file.string();
  const int kept = std::max(1, options.backupsKept);

  const auto folder = file.parent_path();
  if (!folder.empty()) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
      return inMemoryAfter(
          file, "cannot create the save folder " + folder.string() + " (" + error.message() + ")");
    // SQLite needs to create its log beside the file: a folder it cannot write is as bad as
    // a file it cannot write, and both are said at once rather than at every save.
    if (::access(folder.c_str(), W_OK) != 0)
      return inMemoryAfter(file,
                           "cannot write to the save folder " + folder.string() + " (read-only)");
  }

  std::optional<std::filesystem::path> movedTo;
  std::optional<std::filesystem::path> restoredFrom;
  // A second round only after a bad file was moved aside, to use the restored or fresh one.
  for (int round = 0; round < 2; ++round) {
    std::string trouble;
    try {
      std::unique_ptr<sqlite::Connection> connection;
      Inspection inspection{Verdict::Damaged, "not an SQLite database"};
      if (!lacksSqliteHeader(file)) {
        connection =
            std::make_unique<sqlite::Connection>(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (sqlite3_db_readonly(connection->get(), "main") == 1)
          return inMemoryAfter(file, "cannot write to the save " + name + " (read-only)");
        sqlite3_busy_timeout(connection->get(), static_cast<int>(options.busyTimeout.count()));
        try {
          inspection = savefile::inspect(*connection);
        } catch (const sqlite::Error& error) {
          if (!isDamage(error)) throw;
          inspection = {Verdict::Damaged, error.primaryCode() == SQLITE_NOTADB
                                              ? std::string("not an SQLite database")
                                              : std::string("damaged: ") + error.what()};
        }
      }

      if (inspection.verdict == Verdict::Newer)
        return inMemoryAfter(file, name + " was written by a newer version of the game (" +
                                       inspection.detail + "); it is left untouched");

      // An empty file where backups exist lost its progress: the backups still have it.
      if (inspection.verdict == Verdict::Fresh && round == 0 && savefile::anyBackup(file, kept))
        inspection = {Verdict::Damaged, "empty"};

      if (inspection.verdict == Verdict::Ours || inspection.verdict == Verdict::Fresh) {
        const std::string mode = configureDurability(*connection);
        savefile::createSchema(*connection, inspection.verdict == Verdict::Fresh);
        spdlog::debug("Save store: using {} ({} journal)", name, mode);
        auto database = std::shared_ptr<SaveDatabase>(
            new SaveDatabase(file, std::move(connection), true, mode));
        database->movedAsideTo_ = movedTo;
        database->restoredFrom_ = restoredFrom;
        database->now_ = now;
        database->backupInterval_ = options.backupInterval;
        database->backupsKept_ = kept;
        database->busyTimeout_ = options.busyTimeout;
        return database;
      }

      if (round > 0) return inMemoryAfter(file, "the fresh save " + name + " cannot be used");
      connection.reset();  // close before moving the file
      movedTo = moveAsideBadFile(file, now());
      const auto restored = savefile::restoreNewestBackup(file, kept);
      for (const auto& skipped : restored.skipped)
        spdlog::warn("Save store: the backup {} is not usable", skipped);
      restoredFrom = restored.from;
      if (restoredFrom)
        spdlog::error(
            "Save store: {} is not a usable save ({}); moved it to {} and restored the newest "
            "good backup, {}",
            name, inspection.detail, movedTo->string(), restoredFrom->string());
      else
        spdlog::error(
            "Save store: {} is not a usable save ({}); moved it to {} and started an "
            "empty save",
            name, inspection.detail, movedTo->string());
      continue;
    } catch (const sqlite::Error& error) {
      trouble = "cannot use " + name + " (" + error.what() + ")";
    } catch (const std::filesystem::filesystem_error& error) {
      std::error_code ignored;
      trouble = "cannot move the unusable save " + name + " aside (" + error.code().message() +
                ")" + (std::filesystem::exists(file, ignored) ? "; it is left where it was" : "");
    } catch (const std::exception& error) {
      trouble = "cannot use " + name + " (" + error.what() + ")";
    }
    return inMemoryAfter(file, trouble);
  }
  return inMemoryAfter(file, "cannot start a save at " + name);
}

// Shared by the game and the backup worker.
struct SaveDatabase::BackupState {
  std::mutex mutex;
  bool running = false;
  bool again = false;
};

bool SaveDatabase::backUp() {
  if (!persistent_) return false;
  lastBackup_ = now_();
  if (!backups_) backups_ = std::make_shared<BackupState>();
  {
    std::lock_guard lock(backups_->mutex);
    if (backups_->running) {
      backups_->again = true;
      return true;
    }
    backups_->running = true;
  }
  finishBackups();  // the previous worker has finished its work; let its thread go
  try {
    backupThread_ =
        std::thread([file = file_, kept = backupsKept_, busy = busyTimeout_, state = backups_] {
          for (;;) {
            try {
              sqlite::Connection source(file.string(), SQLITE_OPEN_READWRITE);
              sqlite3_busy_timeout(source.get(), static_cast<int>(busy.count()));
              savefile::writeBackup(source, file, kept);
            } catch (const std::exception& error) {
              spdlog::error("Save store: cannot write a backup of {} ({}); will try again later",
                            file.string(), error.what());
            }
            std::lock_guard lock(state->mutex);
            if (!state->again) {
              state->running = false;
              return;
            }
            state->again = false;
          }
        });
    return true;
  } catch (const std::exception& error) {
    std::lock_guard lock(backups_->mutex);
    backups_->running = false;
    spdlog::error("Save store: cannot start a backup of {} ({})", file_.string(), error.what());
    return false;
  }
}

void SaveDatabase::finishBackups() {
  if (backupThread_.joinable()) backupThread_.join();
}

void SaveDatabase::afterSave() {
  if (!persistent_) return;
  const auto at = now_();
  // A clock set back counts as due.
  if (lastBackup_ && at >= *lastBackup_ && at - *lastBackup_ < backupInterval_) return;
  backUp();
}

void SaveDatabase::writeTransaction(const std::function<void()>& work) {
  {
    auto begin = begin_->use();
    begin->step();
  }
  try {
    work();
    auto commit = commit_->use();
    commit->step();
  } catch (...) {
    if (!sqlite3_get_autocommit(connection_->get())) {
      try {
        auto rollback = rollback_->use();
        rollback->step();
      } catch (...) {
      }
    }
    throw;
  }
}

}  // namespace engine
