/*
 * Buffers settings in a map and lets reads look there before the table, so a set is visible at
 * once without a disk write. A flush sends the whole map through one SaveDatabase transaction,
 * empties it after the commit, then lets the database decide whether a backup is due.
 */
#include "engine/storage/PreferencesStore.h"

#include "engine/storage/KeyValueTable.h"
#include "engine/storage/SaveDatabase.h"

#include <spdlog/spdlog.h>

namespace engine {

namespace {
constexpr const char* kLabel = "Preferences";
}

PreferencesStore::PreferencesStore(std::shared_ptr<SaveDatabase> database)
    : database_(std::move(database)),
      table_(std::make_unique<KeyValueTable>(database_->connection(),
                                             SaveDatabase::kPreferencesTable, kLabel)) {}

// Runs before the members are destroyed, so the table and connection still work. A failure here is
// only logged, and the pending sets are lost with the object.
PreferencesStore::~PreferencesStore() { flush(); }

const StoredValue* PreferencesStore::pending(std::string_view key) const {
  const auto found = pending_.find(key);
  return found == pending_.end() ? nullptr : &found->second;
}

int PreferencesStore::getInt(std::string_view key, int defaultValue) const {
  // A pending value of another kind yields the default without looking at the saved row, which the
  // next flush would replace anyway.
  if (const auto* value = pending(key))
    return table_->kindMatches(key, value->kind, ValueKind::Int)
               ? static_cast<int>(std::get<std::int64_t>(value->data))
               : defaultValue;
  const auto value = table_->readAs(key, ValueKind::Int);
  return value ? static_cast<int>(std::get<std::int64_t>(value->data)) : defaultValue;
}

std::string PreferencesStore::getText(std::string_view key, std::string_view defaultValue) const {
  if (const auto* value = pending(key))
    return table_->kindMatches(key, value->kind, ValueKind::Text)
               ? std::get<std::string>(value->data)
               : std::string(defaultValue);
  auto value = table_->readAs(key, ValueKind::Text);
  return value ? std::get<std::string>(std::move(value->data)) : std::string(defaultValue);
}

void PreferencesStore::setInt(std::string_view key, int value) {
  // Replaces an earlier set of the same key, even one of another kind: setting 1 and then 2 writes
  // only 2.
  pending_.insert_or_assign(std::string(key), StoredValue{ValueKind::Int, std::int64_t{value}});
}

void PreferencesStore::setText(std::string_view key, std::string_view value) {
  pending_.insert_or_assign(std::string(key), StoredValue{ValueKind::Text, std::string(value)});
}

bool PreferencesStore::flush() {
  if (pending_.empty()) return true;
  try {
    database_->writeTransaction([this] {
      for (const auto& [key, value] : pending_) table_->write(key, value);
    });
    // Reached only after the commit; if the transaction throws, the map stays whole for the next
    // flush.
    pending_.clear();
    database_->afterSave();
    return true;
  } catch (const std::exception& error) {
    spdlog::error("{}: cannot write {} changed setting(s) ({}); will try again at the next flush",
                  kLabel, pending_.size(), error.what());
    return false;
  }
}

}  // namespace engine
