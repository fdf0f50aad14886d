#pragma once

#include "engine/storage/SqliteStatement.h"
#include "engine/storage/StoredValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace sqlite {
class Connection;
}

// One (key, kind, value) table with its statements prepared once. Keys and values
// are bound parameters; only the table name, which is ours, is part of the SQL.
class KeyValueTable {
 public:
  // `label` starts every log line about this table ("Save store", "Preferences").
  KeyValueTable(sqlite::Connection& connection, std::string_view table, std::string label);

  // Throws sqlite::Error.
  void write(std::string_view key, const StoredValue& value);
  void erase(std::string_view key);
  bool contains(std::string_view key);

  // The stored value when it was saved as `wanted` and is well formed. Otherwise none:
  // silently when the key is absent; when the kind differs or the row is malformed, the
  // row is kept in the quarantine table and one warning says so (once per distinct row);
  // with one error when the file cannot be read. Never throws.
  std::optional<StoredValue> readAs(std::string_view key, ValueKind wanted);

  // Keeps a copy of the key's row in the quarantine table, so a value the game cannot use is
  // still there to recover after the default replaced it, and says so once (one warning
  // naming the key and the problem). Never throws.
  void quarantine(std::string_view key, const std::string& problem);

  // Shared with the preferences' unflushed values: false (and one warning) on a mismatch.
  bool kindMatches(std::string_view key, ValueKind stored, ValueKind wanted) const;

  const std::string& label() const { return label_; }

 private:
  // The value, or none with `problem` saying what is wrong with the row (empty: no row).
  std::optional<StoredValue> decodeRow(std::string_view key, ValueKind wanted,
                                       std::string& problem);

  std::string label_;
  std::string table_;
  sqlite::Statement upsert_;
  sqlite::Statement select_;
  sqlite::Statement delete_;
  sqlite::Statement exists_;
  sqlite::Statement keepCopy_;
};

}  // namespace engine
