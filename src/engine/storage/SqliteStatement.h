#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine::sqlite {

class Connection;

// One prepared statement, kept for reuse. Values are always bound, never spliced
// into the SQL text.
class Statement {
 public:
  Statement(Connection& connection, std::string_view sql);

  Connection& connection() const { return connection_; }

  void bind(int index, std::string_view text);
  void bind(int index, std::int64_t value);
  void bind(int index, double value);
  void bindNull(int index);

  // True while a row is available; false once the statement is done. Throws Error.
  bool step();

  int columnType(int column) const { return sqlite3_column_type(handle_.get(), column); }
  std::int64_t columnInt(int column) const { return sqlite3_column_int64(handle_.get(), column); }
  double columnDouble(int column) const { return sqlite3_column_double(handle_.get(), column); }
  // Valid until the next step or reset.
  std::string_view columnText(int column) const;

  // Ready for the next use: drops the read lock a SELECT holds and clears bindings.
  void reset();

  // Resets the statement when leaving the scope, also on an exception.
  class Use {
   public:
    explicit Use(Statement& statement) : statement_(statement) {}
    ~Use() { statement_.reset(); }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    Statement* operator->() { return &statement_; }

   private:
    Statement& statement_;
  };
  Use use() { return Use(*this); }

 private:
  void check(int rc) const;

  struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
  };
  Connection& connection_;
  std::unique_ptr<sqlite3_stmt, Finalizer> handle_;
};

}  // namespace engine::sqlite
