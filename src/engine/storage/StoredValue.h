#pragma once

#include "engine/storage/ValueKind.h"

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// A value as it sits in a table row: bool and int as integers, float as a double,
// text and records (JSON) as text.
struct StoredValue {
  ValueKind kind;
  std::variant<std::int64_t, double, std::string> data;
};

}  // namespace engine
