/*
 * Checks that preferences are kept in memory until a flush writes them to the shared database
 * file. Reads see pending sets at once, while a separate connection shows what has really reached
 * the file. The destructor flushes too, so several tests end one store before reading through
 * another. A flush that fails must write nothing and keep the pending sets for a later try.
 */
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteConnection.h"
#include "engine_storage/StorageTestSupport.h"

namespace {

using engine::PreferencesStore;
using engine::SaveDatabase;
using storage_test::contains;
using storage_test::LogCapture;
using storage_test::ScratchDir;

// What another process would find in the file right now.
long long rowsOnDisk(const std::filesystem::path& file) {
  // A connection of its own sees only committed rows, not what the store still holds in memory.
  engine::sqlite::Connection reader(file.string(), SQLITE_OPEN_READONLY);
  return reader.queryInt("SELECT count(*) FROM preferences");
}

TEST(PreferencesStore, SetsReachTheFileOnlyAtFlush) {
  ScratchDir dir;
  auto database = SaveDatabase::open(dir.file());
  PreferencesStore preferences(database);
  EXPECT_EQ(preferences.getInt("StatusMusic", 1), 1);

  preferences.setInt("StatusMusic", 0);
  preferences.setText("last_time_show_rewards", "23/12/2026 04:15:00");
  // Setting the same key again must not add a row: three sets of two keys give the 2 rows counted
  // after the flush.
  preferences.setInt("StatusMusic", 0);
  EXPECT_EQ(preferences.getInt("StatusMusic", 1), 0);  // reads see what was set
  EXPECT_EQ(preferences.getText("last_time_show_rewards", ""), "23/12/2026 04:15:00");
  EXPECT_TRUE(preferences.hasUnflushedChanges());
  // The query working at all shows that opening the database has already created the table.
  EXPECT_EQ(rowsOnDisk(dir.file()), 0);

  EXPECT_TRUE(preferences.flush());
  EXPECT_FALSE(preferences.hasUnflushedChanges());
  EXPECT_EQ(rowsOnDisk(dir.file()), 2);

  // A second instance on a fresh open reads the flushed values.
  PreferencesStore reopened(SaveDatabase::open(dir.file()));
  EXPECT_EQ(reopened.getInt("StatusMusic", 1), 0);
  EXPECT_EQ(reopened.getText("last_time_show_rewards", ""), "23/12/2026 04:15:00");
}

TEST(PreferencesStore, TheDestructorFlushes) {
  ScratchDir dir;
  {
    // The inner scope ends the store without an explicit flush, so the value found afterwards was
    // written by the destructor.
    PreferencesStore preferences(SaveDatabase::open(dir.file()));
    preferences.setInt("IsVoteAppShow", 1);
  }
  PreferencesStore reopened(SaveDatabase::open(dir.file()));
  EXPECT_EQ(reopened.getInt("IsVoteAppShow", 0), 1);
}

TEST(PreferencesStore, SharesTheFileWithTheSaveStoreWithoutMixingKeys) {
  ScratchDir dir;
  auto database = SaveDatabase::open(dir.file());
  engine::SaveStore save(database);
  PreferencesStore preferences(database);
  // The same key holds 5 in one store and 1 in the other. Both go through one database, so neither
  // write may replace the other's value.
  ASSERT_TRUE(save.saveInt("Vibration", 5));
  preferences.setInt("Vibration", 1);
  ASSERT_TRUE(preferences.flush());
  EXPECT_EQ(save.loadInt("Vibration", 0), 5);
  EXPECT_EQ(preferences.getInt("Vibration", 0), 1);
}

TEST(PreferencesStore, ReadingAnotherKindGivesTheDefaultAndOneWarning) {
  ScratchDir dir;
  PreferencesStore preferences(SaveDatabase::open(dir.file()));
  preferences.setText("StatusEffect", "on");
  preferences.setInt("last_time_show_rewards", 3);
  // The first pass reads pending values and the second flushed ones; the kind check must act alike
  // on both. The mismatched reads must also leave the stored values alone, or the second pass
  // would have nothing to warn about.
  for (bool flushed : {false, true}) {
    if (flushed) {
      ASSERT_TRUE(preferences.flush());
    }
    // A new capture per pass keeps the count at two warnings, one for each read and in the order
    // of the reads.
    LogCapture log;
    EXPECT_EQ(preferences.getInt("StatusEffect", 1), 1);
    EXPECT_EQ(preferences.getText("last_time_show_rewards", ""), "");
    const auto warnings = log.warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(contains(warnings[0], "\"StatusEffect\" was saved as text but read as int"))
        << warnings[0];
    EXPECT_TRUE(
        contains(warnings[1], "\"last_time_show_rewards\" was saved as int but read as text"))
        << warnings[1];
  }
}

TEST(PreferencesStore, AFailedFlushKeepsTheSetsForTheNextFlush) {
  ScratchDir dir;
  // With no busy timeout the flush fails at once on the lock instead of waiting for it.
  auto database =
      SaveDatabase::open(dir.file(), {.now = {}, .busyTimeout = std::chrono::milliseconds(0)});
  PreferencesStore preferences(database);
  preferences.setInt("StatusMusic", 0);
  preferences.setInt("StatusEffect", 0);
  {
    engine::sqlite::Connection other(dir.file().string(), SQLITE_OPEN_READWRITE);
    // Takes SQLite's write lock without changing anything. The flush is refused until the rollback
    // below releases it.
    other.execute("BEGIN IMMEDIATE");
    LogCapture log;
    EXPECT_FALSE(preferences.flush());
    // Two sets are pending, but the failure is logged once for the whole flush.
    EXPECT_EQ(log.errors().size(), 1u);
    other.execute("ROLLBACK");
  }
  EXPECT_TRUE(preferences.hasUnflushedChanges());
  EXPECT_EQ(rowsOnDisk(dir.file()), 0);  // all or nothing
  EXPECT_TRUE(preferences.flush());
  EXPECT_EQ(rowsOnDisk(dir.file()), 2);
}

}  // namespace
