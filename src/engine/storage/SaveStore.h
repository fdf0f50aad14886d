#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class KeyValueTable;
class SaveDatabase;
struct StoredValue;

// The game's typed key-value save. Every save is its own committed transaction and
// is durable when the call returns. Keys are plain data: any text is a valid key.
// Nothing here throws: a failed save returns false and logs an error; a load of a
// key saved as another kind, or holding a malformed value, returns the default, keeps the
// stored row in the quarantine table (so the next save cannot lose it) and logs one
// warning naming the key and the problem.
class SaveStore {
 public:
  explicit SaveStore(std::shared_ptr<SaveDatabase> database);
  ~SaveStore();
  SaveStore(SaveStore&&) noexcept;
  SaveStore& operator=(SaveStore&&) noexcept;

  // True once the value is stored (durably, unless the database is in memory).
  bool saveBool(std::string_view key, bool value);
  bool saveInt(std::string_view key, int value);
  bool saveFloat(std::string_view key, float value);
  bool saveText(std::string_view key, std::string_view value);
  // Records: the inventory, lists of int, lists of records, time records. The whole
  // value replaces what was stored.
  bool saveRecord(std::string_view key, const nlohmann::json& record);

  bool loadBool(std::string_view key, bool defaultValue) const;
  int loadInt(std::string_view key, int defaultValue) const;
  float loadFloat(std::string_view key, float defaultValue) const;
  std::string loadText(std::string_view key, std::string_view defaultValue) const;
  // None when the key was never saved (the caller keeps its current value), or when the
  // stored text is not JSON the one reader accepts (then kept in quarantine).
  std::optional<nlohmann::json> loadRecord(std::string_view key) const;

  // A caller that cannot use what it loaded (a record of the wrong shape) keeps the stored
  // row in quarantine before its default replaces it; said once.
  void quarantine(std::string_view key, const std::string& problem);

  // Writes a backup of the save now (the game asks after every won level).
  bool backUp();

  // Whether the key holds a value of any kind.
  bool hasKey(std::string_view key) const;
  // True when the key is gone (also when it never existed).
  bool deleteKey(std::string_view key);

  bool isPersistent() const;

 private:
  bool store(std::string_view key, const StoredValue& value);

  std::shared_ptr<SaveDatabase> database_;
  std::unique_ptr<KeyValueTable> table_;
};

}  // namespace engine
