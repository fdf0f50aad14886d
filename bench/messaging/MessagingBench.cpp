/*
 * Measures two costs of the messaging layer: raising a channel that calls ten component listeners,
 * and setting an int variable whose listener writes the new value to a database file. Each
 * benchmark builds its engine, objects and listeners before the timed loop. The second one also
 * shares state through SaveGame, which has to be open before the first set and is closed before
 * the files are removed.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/SaveGame.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/SaveDatabase.h"
#include "messaging/GameEvent.h"
#include "messaging/Variable.h"

namespace {
struct Hearer : engine::Component {
  int heard = 0;
  void OnRaised() { ++heard; }
};
struct Saver : engine::Component {
  std::shared_ptr<IntVariable> level;
  void Save() { Runner::Core::SaveGame::Save("CurrentLevel", level->Value()); }
};
}  // namespace

// Raising a channel with 10 listening components.
static void BM_RaiseChannel10Listeners(benchmark::State& state) {
  engine::Engine e;
  GameEvent channel;
  std::vector<Hearer*> hearers;
  for (int i = 0; i < 10; ++i) {
    auto& h = e.scenes().activeScene()->createObject("H").addComponent<Hearer>();
    channel.AddListener(&h, &Hearer::OnRaised);
  }
  for (auto _ : state) channel.Raise();
}
BENCHMARK(BM_RaiseChannel10Listeners);

// Setting an int variable whose listener saves it durably (the save-on-change round trip).
static void BM_SetIntVariableWithSave(benchmark::State& state) {
  // The process id in the name keeps two runs at the same time from sharing one database.
  const auto file =
      std::filesystem::temp_directory_path() / ("bench-save-" + std::to_string(::getpid()) + ".db");
  engine::Engine e;
  Runner::Core::SaveGame::Open(engine::SaveDatabase::open(file));
  auto level = std::make_shared<IntVariable>();
  auto& saver = e.scenes().activeScene()->createObject("S").addComponent<Saver>();
  saver.level = level;
  level->AddListener(&saver, &Saver::Save);
  int v = 0;
  // The value goes 1, 2, 3 and so on, so each set is a real change.
  for (auto _ : state) level->SetValue(++v);
  Runner::Core::SaveGame::Close();
  for (auto ext : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + ext);
}
BENCHMARK(BM_SetIntVariableWithSave)->Unit(benchmark::kMicrosecond);
