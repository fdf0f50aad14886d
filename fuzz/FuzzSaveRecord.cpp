// A stored value as a damaged or edited save file could hold it, read back the way the game
// reads it: the store's row decoding (and its quarantine), the one reader, and the records'
// own decoders (inventory, time).
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "core/Inventory.h"
#include "core/TimeModule.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/SqliteConnection.h"
#include "engine/storage/SqliteStatement.h"

namespace {
struct Store {
  std::shared_ptr<engine::SaveDatabase> database = engine::SaveDatabase::openInMemory();
  engine::SaveStore store{database};
  engine::sqlite::Statement put{database->connection(),
                                "INSERT OR REPLACE INTO save_values(key, kind, value) "
                                "VALUES('k', ?1, ?2)"};
};
Store& fuzzStore() {
  static Store* s = [] {
    spdlog::set_level(spdlog::level::off);
    return new Store();  // lives as long as the fuzzer
  }();
  return *s;
}
const char* const kKinds[] = {"record", "int", "bool", "float", "text", "bignum"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto& s = fuzzStore();
  // The first byte picks the stored kind; the rest is the stored text.
  const std::string value(reinterpret_cast<const char*>(data) + 1, size - 1);
  {
    auto put = s.put.use();
    put->bind(1, kKinds[data[0] % 6]);
    put->bind(2, value);
    put->step();
  }
  if (auto record = s.store.loadRecord("k")) {
    std::string why;
    (void)Runner::Core::Inventory::fromJson(*record, &why);
    (void)Runner::Core::TimeModule::fromJson(*record);
  }
  (void)s.store.loadInt("k", 0);
  (void)s.store.loadBool("k", false);
  (void)s.store.loadFloat("k", 0.f);
  (void)s.store.loadText("k", "");
  s.database->connection().execute("DELETE FROM quarantine");
  return 0;
}
