#pragma once

#include <stdexcept>
#include <string>

namespace engine::sqlite {

// Thrown by the thin SQLite wrappers only; the stores catch it at their public
// boundary, so it never reaches game code.
class Error : public std::runtime_error {
 public:
  Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

  // Extended SQLite result code.
  int code() const { return code_; }
  // Primary result code (SQLITE_CORRUPT, SQLITE_NOTADB, ...).
  int primaryCode() const { return code_ & 0xff; }

 private:
  int code_;
};

}  // namespace engine::sqlite
