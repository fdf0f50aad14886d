/*
 * Opens a SQLite database, runs SQL on it and turns SQLite result codes into Error exceptions. The
 * one-value queries go through a temporary Statement, whose own failures come back to the
 * connection's fail function, so errors from both classes are built in one place.
 */
#include "engine/storage/SqliteConnection.h"

#include "engine/storage/SqliteError.h"
#include "engine/storage/SqliteStatement.h"

namespace engine::sqlite {

Connection::Connection(const std::string& uri, int flags) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(uri.c_str(), &raw, flags, nullptr);
  handle_.reset(raw);  // sqlite hands out a handle even on failure; it must be closed
  if (rc != SQLITE_OK) {
    // The message belongs to the handle, which is closed as the exception unwinds the constructor,
    // so it is copied first.
    const std::string message = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    throw Error(raw ? sqlite3_extended_errcode(raw) : rc, message);
  }
  sqlite3_extended_result_codes(raw, 1);
}

void Connection::execute(std::string_view sql) {
  // sqlite3_exec wants a terminated string; our SQL here is always a literal.
  const std::string text(sql);
  char* error = nullptr;
  const int rc = sqlite3_exec(handle_.get(), text.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    throw Error(sqlite3_extended_errcode(handle_.get()), message);
  }
}

std::string Connection::queryText(std::string_view sql) {
  Statement statement(*this, sql);
  // No row gives empty text, the same result as a NULL or empty value; queryInt likewise gives 0.
  if (!statement.step()) return {};
  return std::string(statement.columnText(0));
}

long long Connection::queryInt(std::string_view sql) {
  Statement statement(*this, sql);
  if (!statement.step()) return 0;
  return statement.columnInt(0);
}

void Connection::fail(int code) const {
  // Read at once, since a later call on this connection can overwrite the stored error. The passed
  // code counts when the connection itself has none recorded.
  const int extended = sqlite3_extended_errcode(handle_.get());
  throw Error(extended != SQLITE_OK ? extended : code, sqlite3_errmsg(handle_.get()));
}

}  // namespace engine::sqlite
