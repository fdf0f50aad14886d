// Nothing saved is lost: unreadable values go to the quarantine, a save that cannot be used
// comes back from its newest good backup, and a save that cannot be written says so at once.
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteConnection.h"
#include "engine/storage/SqliteStatement.h"
#include "engine_storage/StorageTestSupport.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>

namespace {

using engine::SaveDatabase;
using engine::SaveStore;
using nlohmann::json;
using storage_test::contains;
using storage_test::LogCapture;
using storage_test::readBytes;
using storage_test::ScratchDir;
using storage_test::writeBytes;

using Clock = std::chrono::system_clock;

// A clock the test moves by hand.
struct ManualClock {
  // Shared, because options() hands out a callback holding its own pointer to the same time point.
  // A later advance() therefore reaches databases that are already open, and the callback stays
  // valid after this struct is gone.
  std::shared_ptr<Clock::time_point> at =
      std::make_shared<Clock::time_point>(std::chrono::seconds(1797999300));
  SaveDatabase::Options options() const {
    SaveDatabase::Options o;
    o.now = [at = at] { return *at; };
    return o;
  }
  void advance(std::chrono::seconds s) const { *at += s; }
};

// Number 1 is the newest backup; higher numbers are older.
std::filesystem::path backup(const ScratchDir& dir, int n) {
  return dir.file("save.db.backup-" + std::to_string(n));
}

// The side files go too, since SQLite would otherwise look at a leftover -wal next to whatever
// file takes the save's place. A suffix with no file is fine: remove() just returns false.
void removeSave(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
}

void writeOurs(const std::filesystem::path& file, const std::string& sql) {
  engine::sqlite::Connection c(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  c.execute("PRAGMA application_id = " + std::to_string(SaveDatabase::kApplicationId) +
            "; PRAGMA user_version = " + std::to_string(SaveDatabase::kSchemaVersion) + ";" + sql);
}

// A well-formed preferences table, so that in the cases using it save_values is the part that
// makes the file unusable.
const std::string kPreferences =
    "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);";

// Every way a main file can be unusable, each leaving the backups beside it alone.
const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>>
    kUnusableMainFiles{
        {"garbage", [](const auto& f) { writeBytes(f, std::string(4096, 'Z')); }},
        {"empty", [](const auto& f) { writeBytes(f, ""); }},
        {"truncated",
         [](const auto& f) {
           {
             // The inner scope closes the connection before the file is cut, so SQLite has
             // finished writing by then.
             engine::sqlite::Connection c(f.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
             c.execute("CREATE TABLE filler(x); PRAGMA application_id = " +
                       std::to_string(SaveDatabase::kApplicationId));
             // 200 rows of 300 random bytes come to at least 60000 bytes, so cutting the file in
             // half removes whole pages and not just slack at the end.
             for (int i = 0; i < 200; ++i) c.execute("INSERT INTO filler VALUES(randomblob(300))");
           }
           std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
        {"foreign",
         [](const auto& f) { writeOurs(f, "PRAGMA application_id = 7; CREATE TABLE t(x);"); }},
        {"missing column",
         [](const auto& f) {
           // save_values has key and kind but no value column.
           writeOurs(f, kPreferences + "CREATE TABLE save_values(key TEXT PRIMARY KEY, kind);");
         }},
        {"no primary key",
         [](const auto& f) {
           // All three columns are present; what is missing is the key constraint that keeps one
           // row per key.
           writeOurs(f, kPreferences + "CREATE TABLE save_values(key, kind, value);");
         }},
        {"a view",
         [](const auto& f) {
           // The view offers the same column names as the real table, so looking at columns alone
           // would not tell them apart.
           writeOurs(f, kPreferences + "CREATE VIEW save_values AS SELECT * FROM preferences;");
         }},
        {"unknown layout version",
         [](const auto& f) { writeOurs(f, "PRAGMA user_version = 0; CREATE TABLE t(x);"); }},
    };

}  // namespace

TEST(SaveBackups, AnUnusableMainFileComesBackFromTheNewestBackup) {
  for (const auto& [what, makeUnusable] : kUnusableMainFiles) {
    ScratchDir dir;
    ManualClock clock;
    {
      auto saved = SaveDatabase::open(dir.file(), clock.options());
      SaveStore store(saved);
      ASSERT_TRUE(store.saveInt("CurrentLevel", 3));  // the first save backs up at once
      // Waiting here lets the first backup, with level 3, finish before level 5 is saved, so the
      // two requests give two separate files.
      saved->finishBackups();
      ASSERT_TRUE(store.saveInt("CurrentLevel", 5));
      ASSERT_TRUE(store.backUp());  // a won level
      saved->finishBackups();
      // The clock has not moved, so level 6 reaches the main file only. That is why the restore
      // below must answer 5 and not 6.
      ASSERT_TRUE(store.saveInt("CurrentLevel", 6));  // too soon for another backup
    }
    ASSERT_TRUE(std::filesystem::exists(backup(dir, 1))) << what;
    ASSERT_TRUE(std::filesystem::exists(backup(dir, 2))) << what;
    removeSave(dir.file());
    makeUnusable(dir.file());
    // Taken before the reopen, to compare with the bytes after the restore and show that restoring
    // only reads the backup.
    const std::string backupBytes = readBytes(backup(dir, 1));

    LogCapture log;
    auto database = SaveDatabase::open(dir.file(), clock.options());
    SaveStore store(database);
    EXPECT_TRUE(database->isPersistent()) << what;
    EXPECT_EQ(database->restoredFrom(), backup(dir, 1)) << what;
    EXPECT_EQ(store.loadInt("CurrentLevel", 1), 5) << what << ": the last backup's progress";
    // The capture began after the main file was ruined, so this counts what the reopen and the
    // load said: one error for the whole recovery.
    const auto errors = log.errors();
    ASSERT_EQ(errors.size(), 1u) << what;
    EXPECT_TRUE(contains(errors[0], "restored the newest good backup, " + backup(dir, 1).string()))
        << errors[0];
    // The unusable file is set aside under another name, and the database reports where.
    EXPECT_TRUE(database->movedAsideTo().has_value()) << what;
    EXPECT_EQ(readBytes(backup(dir, 1)), backupBytes) << what << ": a backup is never changed";

    // The restored save is a save like any other.
    EXPECT_TRUE(store.saveInt("CurrentLevel", 7)) << what;
    database.reset();
    // Level 7 is read through a newly opened database, so it must have come from the restored
    // file.
    store = SaveStore(SaveDatabase::open(dir.file(), clock.options()));
    EXPECT_EQ(store.loadInt("CurrentLevel", 1), 7) << what;
  }
}

TEST(SaveBackups, ABackupThatIsNotGoodIsSkippedForTheNextOne) {
  ScratchDir dir;
  ManualClock clock;
  {
    auto saved = SaveDatabase::open(dir.file(), clock.options());
    SaveStore store(saved);
    ASSERT_TRUE(store.saveInt("CurrentLevel", 3));
    saved->finishBackups();
    ASSERT_TRUE(store.saveInt("CurrentLevel", 4));
    ASSERT_TRUE(store.backUp());
  }
  // Ruins the newest backup, which held level 4. The older one, with level 3, moved to number 2
  // when level 4 was backed up.
  writeBytes(backup(dir, 1), "not a database at all");
  removeSave(dir.file());
  writeBytes(dir.file(), "garbage");

  LogCapture log;
  SaveStore store(SaveDatabase::open(dir.file(), clock.options()));
  EXPECT_EQ(store.loadInt("CurrentLevel", 1), 3);
  // One warning for the backup that was passed over; its file is left in place with the same
  // bytes.
  ASSERT_EQ(log.warnings().size(), 1u);
  EXPECT_TRUE(contains(log.warnings()[0], backup(dir, 1).string())) << log.warnings()[0];
  EXPECT_EQ(readBytes(backup(dir, 1)), "not a database at all");
}

TEST(SaveBackups, SavesBackUpAtMostOnceAMinuteAndThreeAreKept) {
  ScratchDir dir;
  ManualClock clock;
  auto saved = SaveDatabase::open(dir.file(), clock.options());
  SaveStore store(saved);
  // Read-only, as a backup is only ever read; once the worker has written it.
  const auto levelIn = [&saved](const std::filesystem::path& file) {
    // The wait sits inside the helper, so every check below sees the files after the worker is
    // done with them.
    saved->finishBackups();
    engine::sqlite::Connection c(file.string(), SQLITE_OPEN_READONLY);
    return c.queryInt("SELECT value FROM save_values WHERE key = 'CurrentLevel'");
  };
  ASSERT_TRUE(store.saveInt("CurrentLevel", 1));
  EXPECT_EQ(levelIn(backup(dir, 1)), 1);
  clock.advance(std::chrono::seconds(30));
  ASSERT_TRUE(store.saveInt("CurrentLevel", 2));
  EXPECT_EQ(levelIn(backup(dir, 1)), 1) << "half a minute later: no new backup";
  // 30 + 31 = 61 seconds since the first backup, just past the minute, so the save of level 3
  // makes a new one. Level 2 fell inside the minute and appears in no backup, which is why number
  // 2 still holds level 1.
  clock.advance(std::chrono::seconds(31));
  ASSERT_TRUE(store.saveInt("CurrentLevel", 3));
  EXPECT_EQ(levelIn(backup(dir, 1)), 3);
  EXPECT_EQ(levelIn(backup(dir, 2)), 1);
  // The clock stands still here, so the saves alone would not back up; backUp() does not wait for
  // the minute. Three rounds push out the backups of levels 3 and 1 and leave 6, 5 and 4. Waiting
  // in each round keeps the requests from merging into one backup.
  for (int level = 4; level <= 6; ++level) {
    ASSERT_TRUE(store.saveInt("CurrentLevel", level));
    ASSERT_TRUE(store.backUp());
    saved->finishBackups();
  }
  EXPECT_EQ(levelIn(backup(dir, 1)), 6);
  EXPECT_EQ(levelIn(backup(dir, 2)), 5);
  EXPECT_EQ(levelIn(backup(dir, 3)), 4);
  EXPECT_FALSE(std::filesystem::exists(backup(dir, 4)));
  // Asked again while a backup is being written, the worker writes another after it: the
  // newest backup holds the last save before the request.
  ASSERT_TRUE(store.saveInt("CurrentLevel", 7));
  // No finishBackups() between the two requests, so the second may arrive while the first is still
  // being written.
  ASSERT_TRUE(store.backUp());
  ASSERT_TRUE(store.saveInt("CurrentLevel", 8));
  ASSERT_TRUE(store.backUp());
  EXPECT_EQ(levelIn(backup(dir, 1)), 8);
  // The levelIn() call above has waited for the worker, so a half-made backup under this name
  // would be a leftover.
  EXPECT_FALSE(std::filesystem::exists(dir.file("save.db.backup-new")));
  // Preferences written at a flush count as saves too.
  engine::PreferencesStore preferences(SaveDatabase::openInMemory());
  preferences.setInt("StatusMusic", 0);
  EXPECT_TRUE(preferences.flush());
  // In memory there is nothing to back up, and nothing to complain about.
  LogCapture log;
  // The false result only says that no backup was made; it is not logged as an error.
  EXPECT_FALSE(SaveStore(SaveDatabase::openInMemory()).backUp());
  EXPECT_TRUE(log.errors().empty());
}

TEST(SaveQuarantine, AnUnreadableValueIsKeptWithItsKeyBeforeTheDefaultReplacesIt) {
  ScratchDir dir;
  auto database = SaveDatabase::open(dir.file());
  SaveStore store(database);
  database->connection().execute(
      "INSERT INTO save_values(key, kind, value) VALUES"
      "('Inventory', 'record', '{\"slots\": [1, 2'),"
      "('deep', 'record', '" +
      std::string(100000, '[') + std::string(100000, ']') +
      "'),"
      "('CurrentLevel', 'int', NULL),"
      "('ChoosedHero', 'int', 7)");
  // One damaged row: a load that must answer the default, then the save that overwrites the row.
  struct Probe {
    std::string key;
    std::function<bool()> answeredDefault;
    std::function<bool()> saveDefault;
  };
  // Four reasons a value cannot be read: JSON cut short, brackets that balance but nest 100000
  // deep, a NULL where an int belongs, and a sound int read as text.
  const std::vector<Probe> probes{
      {"Inventory", [&] { return !store.loadRecord("Inventory"); },
       [&] {
         return store.saveRecord("Inventory", json{{"slots", json::array()}});
       }},
      {"deep", [&] { return !store.loadRecord("deep"); },
       [&] { return store.saveRecord("deep", json::array()); }},
      {"CurrentLevel", [&] { return store.loadInt("CurrentLevel", 1) == 1; },
       [&] { return store.saveInt("CurrentLevel", 1); }},
      {"ChoosedHero", [&] { return store.loadText("ChoosedHero", "hero") == "hero"; },
       [&] { return store.saveText("ChoosedHero", "hero"); }},
  };
  for (const auto& probe : probes) {
    LogCapture log;
    EXPECT_TRUE(probe.answeredDefault()) << probe.key;
    // The second read must answer the default again without a second warning or a second
    // quarantine row.
    EXPECT_TRUE(probe.answeredDefault()) << probe.key;
    ASSERT_EQ(log.warnings().size(), 1u) << probe.key << ": said once";
    EXPECT_TRUE(contains(log.warnings()[0], "\"" + probe.key + "\"")) << log.warnings()[0];
    EXPECT_TRUE(contains(log.warnings()[0], "quarantine")) << log.warnings()[0];
    // Overwrites the damaged row, so from here on the old value survives only in the quarantine.
    EXPECT_TRUE(probe.saveDefault()) << probe.key;
  }
  // The old rows are all there, as they were, under their keys.
  engine::sqlite::Statement kept(database->connection(),
                                 "SELECT key, kind, typeof(value), length(value), source FROM "
                                 "quarantine ORDER BY id");
  // Each line is key, kind, SQL type, length and source table, in the order the probes ran. The
  // cut JSON has 15 characters and the deep one 100000 + 100000. The length of NULL is NULL and
  // reads as empty text, hence the two spaces after "null".
  const std::vector<std::string> expected{
      "Inventory record text 15 save_values", "deep record text 200000 save_values",
      "CurrentLevel int null  save_values", "ChoosedHero int integer 1 save_values"};
  std::vector<std::string> rows;
  while (kept.step())
    rows.push_back(std::string(kept.columnText(0)) + " " + std::string(kept.columnText(1)) + " " +
                   std::string(kept.columnText(2)) + " " + std::string(kept.columnText(3)) + " " +
                   std::string(kept.columnText(4)));
  EXPECT_EQ(rows, expected);

  // A record the caller cannot use (valid JSON, wrong shape) is kept the same way.
  ASSERT_TRUE(store.saveRecord("LastRewardClaimedTime", json{{"when", 1}}));
  LogCapture log;
  // Here the caller judges the record, not the store. The repeated call must add neither a warning
  // nor a row.
  store.quarantine("LastRewardClaimedTime", "has no \"time\"");
  store.quarantine("LastRewardClaimedTime", "has no \"time\"");
  EXPECT_EQ(log.warnings().size(), 1u);
  EXPECT_EQ(database->connection().queryInt(
                "SELECT count(*) FROM quarantine WHERE key = 'LastRewardClaimedTime'"),
            1);
}

namespace {
// Runs `check` in a child process that cannot write where root could (as the user "nobody"
// when the tests run as root); its exit code is 0 when every check held.
int runUnprivileged(const std::function<int()>& check) {
  // Only the child gives up its rights, so the parent can still change modes and clean up. Checks
  // in the child report through the exit code, because a gtest failure recorded there would be
  // lost with the process.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group has to change first: once the user is no longer root, setgid() would be refused.
    // Exit code 90 means the rights could not be dropped, so it is not mistaken for a failed
    // check.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
    ::_exit(check());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // 99 stands for a child that did not exit normally, for example one killed by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}
}  // namespace

TEST(SaveDatabase, AReadOnlySaveOrFolderRunsInMemoryWithOneClearError) {
  const struct {
    const char* what;
    // The folder matters as much as the file, because SQLite creates its -wal and -shm files
    // beside the save.
    mode_t fileMode, folderMode;
  } cases[] = {
      {"read-only save.db in a writable folder", 0444, 0777},
      {"writable save.db in a read-only folder", 0666, 0555},
  };
  for (const auto& c : cases) {
    ScratchDir dir(std::filesystem::temp_directory_path());  // the unprivileged child reaches it
    ASSERT_TRUE(SaveStore(SaveDatabase::open(dir.file())).saveInt("CurrentLevel", 4));
    ::chmod(dir.file().c_str(), c.fileMode);
    // Done before the folder's mode changes, since removing a file needs write permission on its
    // folder.
    for (const char* side : {"-wal", "-shm"}) std::filesystem::remove(dir.file().string() + side);
    ::chmod(dir.path().c_str(), c.folderMode);
    const std::string before = readBytes(dir.file());
    // The codes name the step that failed: 1 the database claimed to be persistent, 2 the log was
    // not one error naming both "read-only" and "in-memory", 3 the in-memory store did not keep a
    // value.
    const int result = runUnprivileged([&] {
      LogCapture log;
      auto database = SaveDatabase::open(dir.file());
      if (database->isPersistent()) return 1;
      if (log.errors().size() != 1 || !contains(log.errors()[0], "read-only") ||
          !contains(log.errors()[0], "in-memory"))
        return 2;
      SaveStore store(database);
      if (!store.saveInt("CurrentLevel", 5) || store.loadInt("CurrentLevel", 0) != 5) return 3;
      return 0;
    });
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(result, 0) << c.what;
    // Level 5 lived only in the child's memory; the file on disk still holds level 4, byte for
    // byte.
    EXPECT_EQ(readBytes(dir.file()), before) << c.what;
  }
}
