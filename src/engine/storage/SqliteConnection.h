#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine::sqlite {

// Owns one sqlite3 handle. Closed with sqlite3_close_v2, so a statement that is
// still alive keeps the handle usable until it is finalized.
class Connection {
 public:
  // Throws Error when the file cannot be opened.
  Connection(const std::string& uri, int flags);
  // Statements keep a reference to their connection, so it stays where it is.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* get() const { return handle_.get(); }

  // Runs one or more statements that take no parameters (pragmas, schema, BEGIN/COMMIT).
  void execute(std::string_view sql);
  // Runs a statement that yields one text value (e.g. PRAGMA journal_mode=WAL).
  std::string queryText(std::string_view sql);
  long long queryInt(std::string_view sql);

  // Throws Error carrying the connection's last error.
  [[noreturn]] void fail(int code) const;

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  std::unique_ptr<sqlite3, Closer> handle_;
};

}  // namespace engine::sqlite
