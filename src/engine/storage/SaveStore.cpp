/*
 * Gives typed access to one key-value table of the save database. Savers wrap the value with its
 * kind and pass through one function that writes, notifies the database and turns exceptions into
 * false. Loaders ask the table for a value of the wanted kind and fall back to the default, or to
 * none for records, when it gives nothing back. Records travel as JSON text and are parsed again
 * on loading, which adds a second point where a stored row can be rejected.
 */
#include "engine/storage/SaveStore.h"

#include "engine/json/JsonReader.h"
#include "engine/storage/KeyValueTable.h"
#include "engine/storage/SaveDatabase.h"

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {
constexpr const char* kLabel = "Save store";
}

// The table is built from the member database_, since the parameter has been moved from by then.
// This relies on database_ being declared before table_, which also makes the table go first on
// destruction.
SaveStore::SaveStore(std::shared_ptr<SaveDatabase> database)
    : database_(std::move(database)),
      table_(std::make_unique<KeyValueTable>(database_->connection(), SaveDatabase::kSaveTable,
                                             kLabel)) {}

// Defined here because KeyValueTable is merely forward-declared in the header, and unique_ptr
// needs the complete type to delete it.
SaveStore::~SaveStore() = default;
SaveStore::SaveStore(SaveStore&&) noexcept = default;
SaveStore& SaveStore::operator=(SaveStore&& other) noexcept {
  // The old statements go before the database they were prepared on.
  table_ = std::move(other.table_);
  database_ = std::move(other.database_);
  return *this;
}

// Exceptions end here as a log line and false, so the typed savers need no handling of their own.
bool SaveStore::store(std::string_view key, const StoredValue& value) {
  try {
    table_->write(key, value);
    database_->afterSave();
    return true;
  } catch (const std::exception& error) {
    spdlog::error("{}: cannot save \"{}\" ({})", kLabel, key, error.what());
    return false;
  }
}

bool SaveStore::saveBool(std::string_view key, bool value) {
  // The explicit std::int64_t selects the integer alternative of the variant, the one loadBool
  // later takes out with std::get.
  return store(key, {ValueKind::Bool, std::int64_t{value ? 1 : 0}});
}

bool SaveStore::saveInt(std::string_view key, int value) {
  return store(key, {ValueKind::Int, std::int64_t{value}});
}

bool SaveStore::saveFloat(std::string_view key, float value) {
  // A double holds every finite float exactly, so narrowing it again in loadFloat gives back the
  // number that was saved.
  return store(key, {ValueKind::Float, double{value}});
}

bool SaveStore::saveText(std::string_view key, std::string_view value) {
  return store(key, {ValueKind::Text, std::string(value)});
}

bool SaveStore::saveRecord(std::string_view key, const nlohmann::json& record) {
  std::string text;
  try {
    text = record.dump();
  } catch (const nlohmann::json::exception& error) {
    // e.g. a text that is not valid UTF-8; better keep the old value than store a mangled one
    spdlog::error("{}: cannot save \"{}\" ({})", kLabel, key, error.what());
    return false;
  }
  return store(key, {ValueKind::Record, std::move(text)});
}

bool SaveStore::loadBool(std::string_view key, bool defaultValue) const {
  const auto value = table_->readAs(key, ValueKind::Bool);
  return value ? std::get<std::int64_t>(value->data) != 0 : defaultValue;
}

int SaveStore::loadInt(std::string_view key, int defaultValue) const {
  const auto value = table_->readAs(key, ValueKind::Int);
  return value ? static_cast<int>(std::get<std::int64_t>(value->data)) : defaultValue;
}

float SaveStore::loadFloat(std::string_view key, float defaultValue) const {
  const auto value = table_->readAs(key, ValueKind::Float);
  return value ? static_cast<float>(std::get<double>(value->data)) : defaultValue;
}

std::string SaveStore::loadText(std::string_view key, std::string_view defaultValue) const {
  // Left non-const, unlike in the other loaders, so the string can be moved out instead of copied.
  auto value = table_->readAs(key, ValueKind::Text);
  return value ? std::get<std::string>(std::move(value->data)) : std::string(defaultValue);
}

std::optional<nlohmann::json> SaveStore::loadRecord(std::string_view key) const {
  const auto value = table_->readAs(key, ValueKind::Record);
  if (!value) return std::nullopt;
  try {
    return readJson(std::get<std::string>(value->data), "record \"" + std::string(key) + "\"");
  } catch (const InputError& error) {
    // The row passed the kind check in readAs and fails just now, in parsing, so it has to be put
    // in quarantine from here. The caller then sees none, the same as for a key that was never
    // saved.
    table_->quarantine(key,
                       "holds a record that cannot be read (" + std::string(error.what()) + ")");
    return std::nullopt;
  }
}

void SaveStore::quarantine(std::string_view key, const std::string& problem) {
  table_->quarantine(key, problem);
}

bool SaveStore::backUp() { return database_->backUp(); }

bool SaveStore::hasKey(std::string_view key) const {
  try {
    return table_->contains(key);
  } catch (const std::exception& error) {
    spdlog::error("{}: cannot read \"{}\" ({})", kLabel, key, error.what());
    // A failed read looks like a missing key to the caller; the log line is what tells them apart.
    return false;
  }
}

bool SaveStore::deleteKey(std::string_view key) {
  try {
    table_->erase(key);
    return true;
  } catch (const std::exception& error) {
    spdlog::error("{}: cannot delete \"{}\" ({})", kLabel, key, error.what());
    return false;
  }
}

bool SaveStore::isPersistent() const { return database_->isPersistent(); }

}  // namespace engine
