#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The kind stored beside every value, so a value is only ever read back as what it was.
enum class ValueKind { Bool, Int, Float, Text, Record };

// Names as stored in the file ("bool", "int", "float", "text", "record").
std::string_view toString(ValueKind kind);
std::optional<ValueKind> valueKindFromString(std::string_view name);

}  // namespace engine
