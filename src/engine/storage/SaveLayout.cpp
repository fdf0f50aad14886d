/*
 * Judges what an open SQLite file holds, builds the table layout the save store expects, and
 * copies whole databases. Inspection goes from cheap to costly: marker and version first, then
 * integrity, then the shape of the tables. Schema creation produces the layout that inspection
 * accepts, so the two must change together. Inspection changes nothing in the file; acting on the
 * verdict is left to the caller.
 */
#include "engine/storage/SaveLayout.h"

#include "engine/storage/SaveDatabase.h"
#include "engine/storage/SqliteConnection.h"
#include "engine/storage/SqliteError.h"
#include "engine/storage/SqliteStatement.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine::savefile {

namespace {

struct Column {
  std::string_view name;
  bool primaryKey;
};

// These lists follow the column order of the CREATE TABLE texts in createSchema, because
// tableProblem compares by position. Changing one side alone makes newly created files come out as
// Damaged.
const std::vector<Column> kKeyValueColumns{{"key", true}, {"kind", false}, {"value", false}};
const std::vector<Column> kQuarantineColumns{
    {"id", true},     {"source", false}, {"key", false},     {"kind", false},
    {"value", false}, {"reason", false}, {"saved_at", false}};

// For messages: quotes inside the name are not doubled, so the result is not fit for use as an SQL
// identifier.
std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Why a table of ours cannot be used as it is, if it cannot.
std::optional<std::string> tableProblem(sqlite::Connection& connection, std::string_view table,
                                        const std::vector<Column>& expected) {
  sqlite::Statement columns(connection, "SELECT name, pk FROM pragma_table_info(?1) ORDER BY cid");
  columns.bind(1, table);
  std::size_t i = 0;
  while (columns.step()) {
    if (i >= expected.size())
      return "table " + inQuotes(table) + " has an extra column " + inQuotes(columns.columnText(0));
    if (columns.columnText(0) != expected[i].name)
      return "table " + inQuotes(table) + " has column " + inQuotes(columns.columnText(0)) +
             " where " + inQuotes(expected[i].name) + " belongs";
    // pk is 0 for an ordinary column and otherwise the column's place within the primary key,
    // starting at 1, so it is compared with zero rather than read as a flag.
    if ((columns.columnInt(1) != 0) != expected[i].primaryKey)
      return "table " + inQuotes(table) +
             (expected[i].primaryKey ? " lacks its primary key " + inQuotes(expected[i].name)
                                     : " has a primary key on " + inQuotes(expected[i].name));
    ++i;
  }
  // The rows ended early. With just "key" and "kind" present, i stops at 2 of 3 and "value" is
  // reported as lacking.
  if (i < expected.size())
    return "table " + inQuotes(table) + " lacks the column " + inQuotes(expected[i].name);
  return std::nullopt;
}

// A file with our marker holds our tables and nothing else: a view, a trigger or a table of
// another shape would make every save fail or behave in ways nobody wrote.
std::optional<std::string> layoutProblem(sqlite::Connection& connection) {
  bool save = false, preferences = false, quarantine = false;
  sqlite::Statement objects(connection, "SELECT type, name FROM sqlite_schema");
  while (objects.step()) {
    const std::string type(objects.columnText(0));
    const std::string name(objects.columnText(1));
    if (name.rfind("sqlite_", 0) == 0) continue;  // SQLite's own indexes and statistics
    if (type == "table" && name == SaveDatabase::kSaveTable)
      save = true;
    else if (type == "table" && name == SaveDatabase::kPreferencesTable)
      preferences = true;
    else if (type == "table" && name == SaveDatabase::kQuarantineTable)
      quarantine = true;
    else
      return "an unexpected " + type + " " + inQuotes(name);
  }
  // The two key-value tables are required, while the quarantine table may be absent, since
  // createSchema can add it to an existing file. When it is there, its shape has to match as well.
  if (!save) return "no table " + inQuotes(SaveDatabase::kSaveTable);
  if (!preferences) return "no table " + inQuotes(SaveDatabase::kPreferencesTable);
  for (const char* table : {SaveDatabase::kSaveTable, SaveDatabase::kPreferencesTable})
    if (auto problem = tableProblem(connection, table, kKeyValueColumns)) return problem;
  if (quarantine)
    if (auto problem = tableProblem(connection, SaveDatabase::kQuarantineTable, kQuarantineColumns))
      return problem;
  return std::nullopt;
}

}  // namespace

Inspection inspect(sqlite::Connection& connection) {
  const auto applicationId = connection.queryInt("PRAGMA application_id");
  const auto version = connection.queryInt("PRAGMA user_version");
  if (applicationId == SaveDatabase::kApplicationId) {
    // The version is compared before integrity and tables are looked at, so a file with a later
    // layout is reported as Newer and not as Damaged for having tables unknown here.
    if (version > SaveDatabase::kSchemaVersion)
      return {Verdict::Newer, "layout version " + std::to_string(version)};
    if (version != SaveDatabase::kSchemaVersion)
      return {Verdict::Damaged, "unknown layout version " + std::to_string(version)};
    // A sound file yields the single row "ok". Otherwise the rows describe problems, and queryText
    // takes the first of them as the detail.
    const std::string check = connection.queryText("PRAGMA quick_check");
    if (check != "ok") return {Verdict::Damaged, "integrity check: " + check};
    if (auto problem = layoutProblem(connection))
      return {Verdict::Damaged, "unusable layout: " + *problem};
    return {Verdict::Ours, {}};
  }
  // An empty SQLite file has nothing to lose (e.g. a first start killed mid-way).
  if (applicationId == 0 && connection.queryInt("SELECT count(*) FROM sqlite_schema") == 0)
    return {Verdict::Fresh, {}};
  // Reached with another application's id, even if that file has no tables, and with id 0 once the
  // schema holds an object.
  return {Verdict::Foreign, "an SQLite database without this game's marker"};
}

// Tables and marker are committed in one transaction, so a process killed on the way leaves either
// the old state or the complete layout. IF NOT EXISTS makes it usable on a file that already has
// some of the tables. BEGIN IMMEDIATE takes the write lock up front, so a competing writer shows
// up here and not halfway through.
void createSchema(sqlite::Connection& connection, bool stampMarker) {
  connection.execute("BEGIN IMMEDIATE");
  try {
    for (const char* table : {SaveDatabase::kSaveTable, SaveDatabase::kPreferencesTable})
      connection.execute(
          std::string("CREATE TABLE IF NOT EXISTS ") + table +
          "(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID");
    // Values that could not be read, kept before the game's defaults replace them.
    connection.execute(std::string("CREATE TABLE IF NOT EXISTS ") + SaveDatabase::kQuarantineTable +
                       "(id INTEGER PRIMARY KEY, source TEXT NOT NULL, key TEXT NOT NULL, kind, "
                       "value, reason TEXT NOT NULL, saved_at TEXT NOT NULL)");
    if (stampMarker) {
      connection.execute("PRAGMA application_id = " + std::to_string(SaveDatabase::kApplicationId));
      connection.execute("PRAGMA user_version = " + std::to_string(SaveDatabase::kSchemaVersion));
    }
    connection.execute("COMMIT");
  } catch (...) {
    // SQLite may already have rolled back by itself after some errors, and then ROLLBACK fails.
    // That second failure is dropped so the caller gets the original one.
    try {
      connection.execute("ROLLBACK");
    } catch (...) {
    }
    throw;
  }
}

void copyDatabase(sqlite::Connection& from, sqlite::Connection& to) {
  // A null result means the backup could not start; SQLite records the reason on the destination
  // connection, hence to.fail.
  sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
  if (!backup) to.fail(SQLITE_ERROR);
  // A page count of -1 copies all pages in one call. Finish runs before either result is examined,
  // because throwing earlier would leak the backup object.
  const int step = sqlite3_backup_step(backup, -1);
  const int finish = sqlite3_backup_finish(backup);
  // The step result needs its own check: a busy or locked database stops the copy, yet finish can
  // still return SQLITE_OK.
  if (step != SQLITE_DONE) throw sqlite::Error(step, sqlite3_errstr(step));
  if (finish != SQLITE_OK) to.fail(finish);
}

}  // namespace engine::savefile
