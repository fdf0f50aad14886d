/*
 * Checks what opening a save database does with each state the file may be in. A missing or empty
 * file becomes a new save, and a damaged or foreign one is moved aside whole so that play starts
 * on a fresh file. A save from a newer game, or a folder that can't be used, leads to a working
 * store in memory. The tests compare bytes before and after, and count log messages, to show that
 * nothing is lost or changed without a word.
 */
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteConnection.h"
#include "engine_storage/StorageTestSupport.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace {

using engine::SaveDatabase;
using engine::SaveStore;
using storage_test::contains;
using storage_test::LogCapture;
using storage_test::readBytes;
using storage_test::ScratchDir;
using storage_test::writeBytes;

// 2026-12-23 04:15:00 UTC
const auto kFixedNow = std::chrono::system_clock::time_point(std::chrono::seconds(1797999300));
// A fixed clock makes the name of a moved file predictable, since the name carries the time of the
// move.
const SaveDatabase::Options kFixedClock{.now = [] { return kFixedNow; }};
// The suffix is the fixed time in UTC, written as date and then time: 20261223-041500.
const std::string kMovedName = "save.db.corrupt-20261223-041500";

// Removing a file that does not exist is not an error, so this also suits cases that made no
// backups.
void removeBackups(const std::filesystem::path& file) {
  for (int n = 1; n <= 3; ++n)
    std::filesystem::remove(file.string() + ".backup-" + std::to_string(n));
}

// A healthy SQLite file that lacks this game's marker. It must be turned away for whose it is, not
// for damage.
void makeForeignDatabase(const std::filesystem::path& file) {
  engine::sqlite::Connection other(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  other.execute(
      "CREATE TABLE scores(name TEXT, points INTEGER);"
      "INSERT INTO scores VALUES('ann', 10), ('bob', 20);");
}

// A file with this game's marker and layout version, but tables made by `sql`.
void makeOursWith(const std::filesystem::path& file, const std::string& sql) {
  // With marker and version correct, only a look at the tables themselves can reject the file.
  engine::sqlite::Connection other(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  other.execute("PRAGMA application_id = " + std::to_string(SaveDatabase::kApplicationId) +
                "; PRAGMA user_version = " + std::to_string(SaveDatabase::kSchemaVersion) + ";" +
                sql);
}

// A correct preferences table, so that in the cases using it the fault lies in save_values alone.
const std::string kGoodPreferences =
    "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);";

// Writes 200 values of 300 characters, about 60000 bytes, so that cutting the file in half removes
// pages in use. The inner scope lets go of the database before the size is taken and the file is
// cut.
void makeTruncatedSave(const std::filesystem::path& file) {
  {
    SaveStore store(SaveDatabase::open(file));
    for (int i = 0; i < 200; ++i) store.saveText("k" + std::to_string(i), std::string(300, 'x'));
  }
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct BadFile {
  std::string name;
  std::function<void(const std::filesystem::path&)> make;
};

class BadSaveFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadSaveFile, IsMovedAsideIntactAndTheStoreStartsEmpty) {
  ScratchDir dir;
  GetParam().make(dir.file());
  removeBackups(dir.file());  // with none to restore, the store starts empty
  const std::string original = readBytes(dir.file());
  // Both files are read before the open, which is what moves them. A log beside the save has to
  // travel with it, or SQLite could find it next to the fresh file.
  const std::string originalWal = readBytes(dir.file("save.db-wal"));
  ASSERT_FALSE(original.empty());

  LogCapture log;
  auto database = SaveDatabase::open(dir.file(), kFixedClock);
  ASSERT_TRUE(database->isPersistent());
  ASSERT_TRUE(database->movedAsideTo().has_value());
  EXPECT_EQ(*database->movedAsideTo(), dir.file(kMovedName));
  EXPECT_EQ(readBytes(dir.file(kMovedName)), original);
  EXPECT_EQ(readBytes(dir.file(kMovedName + "-wal")), originalWal);

  const auto errors = log.errors();
  ASSERT_EQ(errors.size(), 1u);
  // The trailing space makes sure that the original path itself is named. Without it the moved
  // path would match as well, since it starts with the same characters.
  EXPECT_TRUE(contains(errors[0], dir.file().string() + " ")) << errors[0];
  EXPECT_TRUE(contains(errors[0], dir.file(kMovedName).string())) << errors[0];
  EXPECT_TRUE(log.warnings().empty());

  SaveStore store(database);
  EXPECT_EQ(database->connection().queryInt("SELECT count(*) FROM save_values"), 0);
  // Some of the bad files hold a k0 of their own, so finding it here would mean that old content
  // leaked into the fresh store.
  EXPECT_FALSE(store.hasKey("k0"));
  ASSERT_TRUE(store.saveInt("CurrentLevel", 2));
  database.reset();
  store = SaveStore(SaveDatabase::open(dir.file(), kFixedClock));
  EXPECT_EQ(store.loadInt("CurrentLevel", 1), 2);  // the fresh file is ours: kept, not moved again
}

INSTANTIATE_TEST_SUITE_P(
    SaveDatabase, BadSaveFile,
    ::testing::Values(
        BadFile{"Garbage",
                [](const auto& f) { writeBytes(f, std::string(4096, '\x5a') + "not a save"); }},
        BadFile{"TinyGarbage", [](const auto& f) { writeBytes(f, "oops"); }},
        BadFile{"GarbageWithAStrayLog",
                [](const auto& f) {
                  // A leftover log next to garbage: the test expects its bytes under the moved
                  // name with -wal added.
                  writeBytes(f, std::string(1024, '\x01'));
                  writeBytes(std::filesystem::path(f.string() + "-wal"), "old log bytes");
                }},
        BadFile{"ForeignSqlite", makeForeignDatabase}, BadFile{"TruncatedSave", makeTruncatedSave},
        BadFile{"MissingColumn",
                [](const auto& f) {
                  // The value column is absent from save_values.
                  makeOursWith(f, kGoodPreferences +
                                      "CREATE TABLE save_values(key TEXT PRIMARY KEY, kind TEXT);");
                }},
        BadFile{"NoPrimaryKey",
                [](const auto& f) {
                  // The columns are right, but without a primary key nothing would stop one key
                  // from having several rows.
                  makeOursWith(f, kGoodPreferences +
                                      "CREATE TABLE save_values(key TEXT, kind TEXT, value);"
                                      "INSERT INTO save_values VALUES('k0', 'int', 1);");
                }},
        BadFile{"AViewForATable",
                [](const auto& f) {
                  // Reading from this view would work, as it has the expected columns, but SQLite
                  // can't insert into a plain view.
                  makeOursWith(f, kGoodPreferences +
                                      "CREATE VIEW save_values AS SELECT key, kind, value "
                                      "FROM preferences;");
                }},
        BadFile{"ATrigger",
                [](const auto& f) {
                  // The table itself is right, yet the trigger aborts each insert. Accepting the
                  // file would give a store that loads but can't save.
                  makeOursWith(f, kGoodPreferences +
                                      "CREATE TABLE save_values(key TEXT PRIMARY KEY NOT NULL, "
                                      "kind TEXT NOT NULL, value) WITHOUT ROWID;"
                                      "CREATE TRIGGER no_saves BEFORE INSERT ON save_values "
                                      "BEGIN SELECT RAISE(ABORT, 'no'); END;");
                }},
        BadFile{"NoTablesAtAll", [](const auto& f) { makeOursWith(f, "CREATE TABLE other(x);"); }}),
    [](const auto& info) { return info.param.name; });

TEST(SaveDatabase, ASecondBadFileInTheSameSecondGetsItsOwnName) {
  ScratchDir dir;
  // The name for this second is already taken. The newcomer must get the suffix -2 and leave the
  // earlier file as it was.
  writeBytes(dir.file(kMovedName), "first");
  writeBytes(dir.file(), "second");
  auto database = SaveDatabase::open(dir.file(), kFixedClock);
  EXPECT_EQ(*database->movedAsideTo(), dir.file(kMovedName + "-2"));
  EXPECT_EQ(readBytes(dir.file(kMovedName)), "first");
  EXPECT_EQ(readBytes(dir.file(kMovedName + "-2")), "second");
}

TEST(SaveDatabase, ASaveFromANewerGameIsLeftUntouched) {
  ScratchDir dir;
  {
    engine::sqlite::Connection other(dir.file().string(),
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Carries this game's marker but version 99, so it counts as a later layout and not as damage.
    // Moving it aside would take the save away from the newer game.
    other.execute("PRAGMA application_id = " + std::to_string(SaveDatabase::kApplicationId) +
                  "; PRAGMA user_version = 99; CREATE TABLE future(x);");
  }
  const std::string original = readBytes(dir.file());
  {
    LogCapture log;
    auto database = SaveDatabase::open(dir.file());
    EXPECT_FALSE(database->isPersistent());
    EXPECT_FALSE(database->movedAsideTo().has_value());
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(contains(log.errors()[0], "newer version")) << log.errors()[0];
    SaveStore store(database);
    // Saving still succeeds, but only in memory.
    EXPECT_TRUE(store.saveInt("CurrentLevel", 3));
  }
  // Compared after the scope has ended, so a write made while closing would be noticed too.
  EXPECT_EQ(readBytes(dir.file()), original);
}

TEST(SaveDatabase, CreatesAMissingFolderAndAdoptsAnEmptyFile) {
  ScratchDir dir;
  const auto nested = dir.path() / "a" / "b" / "save.db";
  {
    auto database = SaveDatabase::open(nested);
    EXPECT_TRUE(database->isPersistent());
    EXPECT_TRUE(SaveStore(database).saveBool("gotFirstAbsorbing", true));
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));

  // SQLite treats a file of zero bytes as an empty database. It is therefore taken over in place
  // and given the marker, with nothing moved aside and no error logged.
  writeBytes(dir.file(), "");
  LogCapture log;
  auto database = SaveDatabase::open(dir.file());
  EXPECT_TRUE(database->isPersistent());
  EXPECT_FALSE(database->movedAsideTo().has_value());
  EXPECT_TRUE(log.errors().empty());
  EXPECT_EQ(database->connection().queryInt("PRAGMA application_id"), SaveDatabase::kApplicationId);
}

TEST(SaveDatabase, AnUnusableFolderGivesAnInMemoryStoreAndOneError) {
  ScratchDir dir;
  writeBytes(dir.file("not-a-folder"), "x");  // even root cannot create a folder below a file
  const auto file = dir.path() / "not-a-folder" / "saves" / "save.db";
  LogCapture log;
  auto database = SaveDatabase::open(file);
  EXPECT_FALSE(database->isPersistent());
  // The requested path is still reported although nothing could be created there.
  EXPECT_EQ(database->file(), file);
  const auto errors = log.errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(contains(errors[0], (dir.path() / "not-a-folder" / "saves").string())) << errors[0];
  EXPECT_TRUE(contains(errors[0], "in-memory")) << errors[0];

  SaveStore store(database);
  // Both stores share the in-memory database and must behave as usual. Even flush returns true,
  // though nothing reaches the disk.
  engine::PreferencesStore preferences(database);
  EXPECT_TRUE(store.saveRecord("Inventory", nlohmann::json{{"slots", nlohmann::json::array()}}));
  EXPECT_TRUE(store.loadRecord("Inventory").has_value());
  preferences.setInt("StatusMusic", 0);
  EXPECT_TRUE(preferences.flush());
  EXPECT_EQ(preferences.getInt("StatusMusic", 1), 0);
}

}  // namespace
