/*
 * Checks that saves reported as done outlast a process that is killed without warning. A forked
 * child saves without end and sends each index through a pipe, but only after both of its saves
 * have returned. The parent kills it after a chosen number of reports, waits for it to be gone,
 * then opens the file and compares it with what was reported.
 */
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteConnection.h"
#include "engine_storage/StorageTestSupport.h"

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdint>
#include <random>

namespace {

using engine::SaveDatabase;
using engine::SaveStore;
using nlohmann::json;

// Depends on i alone, so the parent can rebuild the record it expects. Every quantity differs
// between i and i + 1, which exposes a mix of two records; for i = 99, slot 3 it is 102 % 100 = 2.
json recordFor(std::int32_t i) {
  json slots = json::array();
  for (int slot = 0; slot < 50; ++slot)
    slots.push_back({{"itemID", "item" + std::to_string(slot)}, {"quantity", (i + slot) % 100}});
  return {{"i", i}, {"slots", std::move(slots)}};
}

// Child: saves k<i> = i and the record for i, and reports i only once both saves returned.
[[noreturn]] void runSaver(const std::filesystem::path& file, int reportFd) {
  spdlog::set_level(spdlog::level::off);
  SaveStore store(SaveDatabase::open(file));
  // _exit leaves without running the exit handlers and static destructors copied from the parent.
  // The codes tell the failures apart, and the parent accepts none of them because it demands
  // death by signal.
  if (!store.isPersistent()) ::_exit(2);
  for (std::int32_t i = 0;; ++i) {
    if (!store.saveInt("k" + std::to_string(i), i) || !store.saveRecord("rec", recordFor(i)))
      ::_exit(3);
    if (::write(reportFd, &i, sizeof i) != sizeof i) ::_exit(4);
  }
}

// A pipe may hand over fewer bytes than asked for, so this reads on until the index is complete.
// It returns false at end of file or on an error.
bool readIndex(int fd, std::int32_t& index) {
  auto* bytes = reinterpret_cast<char*>(&index);
  std::size_t got = 0;
  while (got < sizeof index) {
    const auto n = ::read(fd, bytes + got, sizeof index - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

TEST(SaveStoreKill, EverySaveThatReturnedSurvivesSigkill) {
  storage_test::ScratchDir dir;
  // The fixed seed makes the kill points repeatable.
  std::mt19937 random(20261223);
  for (int round = 0; round < 8; ++round) {
    const auto file = dir.path() / ("round" + std::to_string(round)) / "save.db";
    const int killAfter = std::uniform_int_distribution<int>(1, 150)(random);

    // Each process closes the end it does not use. If the parent kept its write end open, the
    // draining read after the kill would wait forever instead of meeting end of file.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      runSaver(file, fds[1]);
    }
    ::close(fds[1]);

    std::int32_t last = -1, index = 0;
    // With killAfter = 3 this takes the reports 0, 1 and 2 and stops with last = 2.
    while (last + 1 < killAfter && readIndex(fds[0], index)) {
      ASSERT_EQ(index, last + 1);
      last = index;
    }
    ASSERT_EQ(last + 1, killAfter) << "the saver stopped early";
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // What it reported before it died also counts as saved.
    while (readIndex(fds[0], index)) last = index;
    ::close(fds[0]);

    {
      // Looks at the file directly before SaveDatabase has a chance to move it aside or replace
      // it.
      engine::sqlite::Connection check(file.string(), SQLITE_OPEN_READWRITE);
      EXPECT_EQ(check.queryText("PRAGMA integrity_check"), "ok") << "round " << round;
    }
    storage_test::LogCapture log;
    auto database = SaveDatabase::open(file);
    ASSERT_TRUE(database->isPersistent());
    EXPECT_FALSE(database->movedAsideTo().has_value());
    SaveStore store(database);
    // The default of -1 is no saved value, so a lost key can't pass for a stored one.
    for (std::int32_t i = 0; i <= last; ++i)
      ASSERT_EQ(store.loadInt("k" + std::to_string(i), -1), i) << "round " << round;
    const auto record = store.loadRecord("rec");
    ASSERT_TRUE(record.has_value());
    const auto recordIndex = record->at("i").get<std::int32_t>();
    // The kill may land after the next record's save but before its report.
    EXPECT_TRUE(recordIndex == last || recordIndex == last + 1) << recordIndex << " vs " << last;
    EXPECT_EQ(*record, recordFor(recordIndex));
    EXPECT_TRUE(log.warnings().empty());
    EXPECT_TRUE(log.errors().empty());
  }
}

}  // namespace
