/*
 * Wraps a prepared statement: SQL is compiled once, then parameters are bound, rows stepped
 * through and the statement reset for another round. Result codes that mean failure are passed to
 * the connection, which throws with its latest error.
 */
#include "engine/storage/SqliteStatement.h"

#include "engine/storage/SqliteConnection.h"

namespace engine::sqlite {

Statement::Statement(Connection& connection, std::string_view sql) : connection_(connection) {
  sqlite3_stmt* raw = nullptr;
  // The length is passed along, so the SQL view need not end in a null character.
  const int rc = sqlite3_prepare_v3(connection.get(), sql.data(), static_cast<int>(sql.size()),
                                    SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  handle_.reset(raw);
  check(rc);
}

void Statement::bind(int index, std::string_view text) {
  // An empty view may have no data pointer, and SQLite binds a null pointer as NULL, not "".
  const char* data = text.data() ? text.data() : "";
  // SQLITE_TRANSIENT has SQLite copy the text during the call, so the caller's buffer may go away
  // before step.
  check(
      sqlite3_bind_text64(handle_.get(), index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

void Statement::bind(int index, std::int64_t value) {
  check(sqlite3_bind_int64(handle_.get(), index, value));
}

void Statement::bind(int index, double value) {
  check(sqlite3_bind_double(handle_.get(), index, value));
}

void Statement::bindNull(int index) { check(sqlite3_bind_null(handle_.get(), index)); }

bool Statement::step() {
  const int rc = sqlite3_step(handle_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  check(rc);
  return false;
}

std::string_view Statement::columnText(int column) const {
  // The text is fetched before its size because that call may convert the value and so change its
  // byte count. NULL comes back as an empty view; columnType tells it from empty text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_.get(), column));
  if (!text) return {};
  return {text, static_cast<std::size_t>(sqlite3_column_bytes(handle_.get(), column))};
}

void Statement::reset() {
  // The result is ignored because it repeats the failure of the last step, which has already been
  // thrown. Bindings survive a reset, hence the separate clearing.
  sqlite3_reset(handle_.get());
  sqlite3_clear_bindings(handle_.get());
}

void Statement::check(int rc) const {
  if (rc != SQLITE_OK) connection_.fail(rc);
}

}  // namespace engine::sqlite
