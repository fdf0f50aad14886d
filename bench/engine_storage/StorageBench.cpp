// Costs of the save store as the game uses it: one durable save per variable change.
// Runs in GAME_SAVE_DIR when set (point it at the disk that matters), else the temp folder.
#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Gives each benchmark a database in a folder of its own and deletes the folder afterwards.
// Declare it before the store that uses it, so that the store is destroyed first and no longer
// holds the database when the folder is removed.
class ScratchSave {
 public:
  explicit ScratchSave(const std::string& name) {
    const char* base = std::getenv("GAME_SAVE_DIR");
    // An empty variable counts as unset. The process id keeps simultaneous runs out of each
    // other's folders.
    dir_ = std::filesystem::path(base && *base ? base
                                               : std::filesystem::temp_directory_path().string()) /
           ("bench_engine_storage-" + name + "-" + std::to_string(::getpid()));
    // Clears leftovers of an earlier run that had the same process id, so the database starts
    // empty.
    std::filesystem::remove_all(dir_);
    // Changes the level for the whole process, keeping info messages out of the timings.
    spdlog::set_level(spdlog::level::warn);
    database_ = engine::SaveDatabase::open(dir_ / "save.db");
  }
  ~ScratchSave() {
    // Drops this reference before the files are deleted. The error_code overload below keeps a
    // failed clean-up from throwing out of the destructor.
    database_.reset();
    std::error_code error;
    std::filesystem::remove_all(dir_, error);
  }
  const std::shared_ptr<engine::SaveDatabase>& database() const { return database_; }
  // Used as the benchmark label, because the timings depend on the disk and the journal mode. The
  // database must have opened, since it is dereferenced here.
  std::string where() const { return dir_.string() + " (" + database_->journalMode() + ")"; }

 private:
  std::filesystem::path dir_;
  std::shared_ptr<engine::SaveDatabase> database_;
};

nlohmann::json inventory(int slots) {
  // An explicit array makes zero slots give an empty list instead of null.
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < slots; ++i)
    list.push_back({{"itemID", "item_" + std::to_string(i)}, {"quantity", i % 100}});
  return {{"slots", std::move(list)}};
}

void BM_SaveInt(benchmark::State& state) {
  ScratchSave save("int");
  engine::SaveStore store(save.database());
  int value = 0;
  // The value changes on each pass, so a save never repeats the stored number.
  for (auto _ : state) benchmark::DoNotOptimize(store.saveInt("CurrentLevel", ++value));
  state.SetLabel(save.where());
}
BENCHMARK(BM_SaveInt)->Unit(benchmark::kMicrosecond);

// The copy a won level asks for: a save holding every key of the game and a large inventory.
void BM_BackUpAfterAWonLevel(benchmark::State& state) {
  ScratchSave save("backup");
  engine::SaveStore store(save.database());
  // The 30 keys and the record are written before the loop, so only the backup is timed.
  for (int i = 0; i < 30; ++i) store.saveInt("key" + std::to_string(i), i);
  store.saveRecord("Inventory", inventory(50));
  for (auto _ : state) benchmark::DoNotOptimize(store.backUp());
  state.SetLabel(save.where());
}
BENCHMARK(BM_BackUpAfterAWonLevel)->Unit(benchmark::kMicrosecond);

void BM_LoadInt(benchmark::State& state) {
  ScratchSave save("load");
  engine::SaveStore store(save.database());
  // The stored 12 differs from the fallback 1 passed to loadInt, so the key is present and the
  // fallback path isn't what is measured.
  store.saveInt("CurrentLevel", 12);
  for (auto _ : state) benchmark::DoNotOptimize(store.loadInt("CurrentLevel", 1));
  state.SetLabel(save.where());
}
BENCHMARK(BM_LoadInt)->Unit(benchmark::kMicrosecond);

void BM_SaveInventoryRecord50(benchmark::State& state) {
  ScratchSave save("record");
  engine::SaveStore store(save.database());
  auto record = inventory(50);
  int value = 0;
  for (auto _ : state) {
    // Only the first slot changes, cycling through 1 to 99 and then 0, but the whole 50-slot
    // record is handed over each time. Building it stays outside the loop.
    record["slots"][0]["quantity"] = ++value % 100;
    benchmark::DoNotOptimize(store.saveRecord("Inventory", record));
  }
  state.SetLabel(save.where());
}
BENCHMARK(BM_SaveInventoryRecord50)->Unit(benchmark::kMicrosecond);

void BM_LoadInventoryRecord50(benchmark::State& state) {
  ScratchSave save("loadrecord");
  engine::SaveStore store(save.database());
  store.saveRecord("Inventory", inventory(50));
  for (auto _ : state) benchmark::DoNotOptimize(store.loadRecord("Inventory"));
  state.SetLabel(save.where());
}
BENCHMARK(BM_LoadInventoryRecord50)->Unit(benchmark::kMicrosecond);

void BM_PreferencesSetAndFlush(benchmark::State& state) {
  ScratchSave save("prefs");
  engine::PreferencesStore preferences(save.database());
  int value = 0;
  for (auto _ : state) {
    // Each pass sets a new text and flushes at once, so the cost is that of one change per flush,
    // not of a batch.
    preferences.setText("last_time_show_rewards", std::to_string(++value));
    benchmark::DoNotOptimize(preferences.flush());
  }
  state.SetLabel(save.where());
}
BENCHMARK(BM_PreferencesSetAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
