/*
 * Stores typed values as rows of key, kind and value, and treats each row read back as unproven
 * until its kind name and column type agree. Writing goes straight through an upsert that binds
 * the kind beside the value. Reading runs in two stages: decodeRow selects the row and either
 * returns a value or describes a problem, then readAs passes a described problem to quarantine,
 * which copies the row while it still sits in the table. The copy has to happen before a later
 * write under the same key, because the upsert replaces both kind and value.
 */
#include "engine/storage/KeyValueTable.h"

#include "engine/storage/SqliteConnection.h"
#include "engine/storage/SqliteError.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace engine {

namespace {
// Puts the table name into the SQL, since SQLite cannot bind identifiers: "DELETE FROM @T" with
// preferences becomes "DELETE FROM preferences". The search resumes where the name was inserted,
// so a name must not contain the marker itself.
std::string sql(std::string_view pattern, std::string_view table) {
  std::string text(pattern);
  const std::string marker = "@T";
  for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
    text.replace(at, marker.size(), table);
  return text;
}

// However often a hostile file makes reads fail, the quarantine stays small.
constexpr int kQuarantineRows = 1000;

std::string utcNow() {
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  // The text takes 20 characters and a NUL for a four-digit year. Its fields run from year to
  // second at fixed width, so saved_at sorts by time as plain text.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}
}  // namespace

// The quarantine table must exist when keepCopy_ is prepared. That statement compares kind and
// value with IS, because = is never true for NULL and a row holding NULL would be copied on every
// read. The row limit counts the rows of all sources together: at 999 one more goes in, at 1000
// none does.
KeyValueTable::KeyValueTable(sqlite::Connection& connection, std::string_view table,
                             std::string label)
    : label_(std::move(label)),
      table_(table),
      upsert_(connection, sql("INSERT INTO @T(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                              "value = excluded.value",
                              table)),
      select_(connection, sql("SELECT kind, value FROM @T WHERE key = ?1", table)),
      delete_(connection, sql("DELETE FROM @T WHERE key = ?1", table)),
      exists_(connection, sql("SELECT 1 FROM @T WHERE key = ?1", table)),
      // The row goes as it is (its kind and value untouched), once per distinct row.
      keepCopy_(connection,
                sql("INSERT INTO quarantine(source, key, kind, value, reason, saved_at) "
                    "SELECT ?2, key, kind, value, ?3, ?4 FROM @T AS t WHERE t.key = ?1 "
                    "AND NOT EXISTS (SELECT 1 FROM quarantine AS q WHERE q.source = ?2 AND "
                    "q.key = t.key AND q.kind IS t.kind AND q.value IS t.value) "
                    "AND (SELECT count(*) FROM quarantine) < " +
                        std::to_string(kQuarantineRows),
                    table)) {}

void KeyValueTable::quarantine(std::string_view key, const std::string& problem) {
  try {
    {
      // The inner block ends this use of the statement before the change count is read.
      auto statement = keepCopy_.use();
      statement->bind(1, key);
      statement->bind(2, table_);
      statement->bind(3, problem);
      statement->bind(4, utcNow());
      statement->step();
    }
    // Zero also results when the key has no row or the quarantine is full, and no warning is
    // logged then either.
    if (sqlite3_changes(keepCopy_.connection().get()) == 0) return;  // said before
    spdlog::warn(
        "{}: \"{}\" {}; using the default, and the stored value is kept in the "
        "quarantine table",
        label_, key, problem);
  } catch (const std::exception& error) {
    // A failed copy must not reach the caller, who only needs the default, so the reason joins the
    // warning.
    spdlog::warn("{}: \"{}\" {}; using the default (it could not be kept aside: {})", label_, key,
                 problem, error.what());
  }
}

void KeyValueTable::write(std::string_view key, const StoredValue& value) {
  auto statement = upsert_.use();
  statement->bind(1, key);
  statement->bind(2, toString(value.kind));
  // The branch follows the type held in the variant, not the kind; Bool and Int both travel as a
  // 64-bit integer.
  if (const auto* integer = std::get_if<std::int64_t>(&value.data)) {
    statement->bind(3, *integer);
  } else if (const auto* real = std::get_if<double>(&value.data)) {
    // SQLite turns a bound NaN into NULL anyway; say so explicitly and read NULL back as NaN.
    if (std::isnan(*real))
      statement->bindNull(3);
    else
      statement->bind(3, *real);
  } else {
    // Text and Record both arrive here as strings, and only the kind column tells them apart
    // later.
    statement->bind(3, std::get<std::string>(value.data));
  }
  statement->step();
}

// Deleting an absent key matches no row and is not an error.
void KeyValueTable::erase(std::string_view key) {
  auto statement = delete_.use();
  statement->bind(1, key);
  statement->step();
}

// Tests presence only: a row with a wrong kind or malformed value still counts, though readAs
// would return none for it.
bool KeyValueTable::contains(std::string_view key) {
  auto statement = exists_.use();
  statement->bind(1, key);
  return statement->step();
}

// Compares two kinds without touching the database. Rows read from the table are compared in
// decodeRow instead, where a mismatch also leads to quarantine.
bool KeyValueTable::kindMatches(std::string_view key, ValueKind stored, ValueKind wanted) const {
  if (stored == wanted) return true;
  spdlog::warn("{}: \"{}\" was saved as {} but read as {}; using the default", label_, key,
               toString(stored), toString(wanted));
  return false;
}

std::optional<StoredValue> KeyValueTable::readAs(std::string_view key, ValueKind wanted) {
  std::string problem;
  try {
    // The select statement's use ends when decodeRow returns, so quarantine runs its insert with
    // no read of this table still open.
    auto value = decodeRow(key, wanted, problem);
    // No value with an empty problem means the key was absent, which is normal and stays silent.
    if (!problem.empty()) quarantine(key, problem);
    return value;
  } catch (const std::exception& error) {
    spdlog::error("{}: cannot read \"{}\" ({}); using the default", label_, key, error.what());
    return std::nullopt;
  }
}

std::optional<StoredValue> KeyValueTable::decodeRow(std::string_view key, ValueKind wanted,
                                                    std::string& problem) {
  auto statement = select_.use();
  statement->bind(1, key);
  if (!statement->step()) return std::nullopt;

  const std::string_view kindName = statement->columnText(0);
  const auto stored = valueKindFromString(kindName);
  if (!stored) {
    problem = "was saved as unknown kind \"" + std::string(kindName) + "\" but read as " +
              std::string(toString(wanted));
    return std::nullopt;
  }
  // Past this check the stored and wanted kinds are equal, so the switch below can go by wanted
  // alone.
  if (*stored != wanted) {
    problem = "was saved as " + std::string(toString(*stored)) + " but read as " +
              std::string(toString(wanted));
    return std::nullopt;
  }

  // The file is outside input: check the row really holds what its kind says.
  const int type = statement->columnType(1);
  std::optional<StoredValue> value;
  // A case that rejects the row leaves value empty. Bool takes 0 or 1 but not 2, and Int refuses
  // 3000000000 because callers narrow it to int. Float refuses 1e39 but lets infinity through, and
  // reads NULL as NaN to match write.
  switch (wanted) {
    case ValueKind::Bool:
      if (type == SQLITE_INTEGER && (statement->columnInt(1) == 0 || statement->columnInt(1) == 1))
        value = StoredValue{wanted, statement->columnInt(1)};
      break;
    case ValueKind::Int:
      if (type == SQLITE_INTEGER && statement->columnInt(1) >= std::numeric_limits<int>::min() &&
          statement->columnInt(1) <= std::numeric_limits<int>::max())
        value = StoredValue{wanted, statement->columnInt(1)};
      break;
    case ValueKind::Float:
      // A finite double outside float range cannot become a float.
      if (type == SQLITE_FLOAT &&
          !(std::isfinite(statement->columnDouble(1)) &&
            std::fabs(statement->columnDouble(1)) > std::numeric_limits<float>::max()))
        value = StoredValue{wanted, statement->columnDouble(1)};
      else if (type == SQLITE_NULL)
        value = StoredValue{wanted, std::numeric_limits<double>::quiet_NaN()};
      break;
    case ValueKind::Text:
    case ValueKind::Record:
      if (type == SQLITE_TEXT) value = StoredValue{wanted, std::string(statement->columnText(1))};
      break;
  }
  // Catches each rejection from the switch in one place; without the problem text, readAs would
  // take the bad row for an absent key.
  if (!value) problem = "holds a malformed " + std::string(toString(wanted)) + " value";
  return value;
}

}  // namespace engine
