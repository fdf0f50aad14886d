#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/StoredValue.h"

namespace engine {

class KeyValueTable;
class SaveDatabase;

// Device settings (music and effect switches, rating box shown, last rewarded ad time),
// kept in their own table of the save file. Sets stay in memory until flush() writes
// them all in one durable transaction; the destructor flushes too. Reads see unflushed
// sets. Use one instance per database. Nothing here throws.
class PreferencesStore {
 public:
  explicit PreferencesStore(std::shared_ptr<SaveDatabase> database);
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  int getInt(std::string_view key, int defaultValue) const;
  void setInt(std::string_view key, int value);
  std::string getText(std::string_view key, std::string_view defaultValue) const;
  void setText(std::string_view key, std::string_view value);

  // True when every set is durable (also when there was nothing to write). On failure
  // the sets stay pending and the next flush tries again.
  bool flush();
  bool hasUnflushedChanges() const { return !pending_.empty(); }

 private:
  const StoredValue* pending(std::string_view key) const;

  std::shared_ptr<SaveDatabase> database_;
  std::unique_ptr<KeyValueTable> table_;
  std::map<std::string, StoredValue, std::less<>> pending_;
};

}  // namespace engine
