/*
 * Translates kinds to their stored words and back by searching one shared table, so both
 * directions agree.
 */
#include "engine/storage/ValueKind.h"

#include <array>
#include <utility>

namespace engine {

namespace {
// Rows already saved carry these words; after a rename, valueKindFromString would find no kind for
// the old one.
constexpr std::array<std::pair<ValueKind, std::string_view>, 5> kNames{{
    {ValueKind::Bool, "bool"},
    {ValueKind::Int, "int"},
    {ValueKind::Float, "float"},
    {ValueKind::Text, "text"},
    {ValueKind::Record, "record"},
}};
}  // namespace

std::string_view toString(ValueKind kind) {
  for (const auto& [k, name] : kNames)
    if (k == kind) return name;
  return "unknown";
}

std::optional<ValueKind> valueKindFromString(std::string_view name) {
  for (const auto& [kind, n] : kNames)
    if (n == name) return kind;
  return std::nullopt;
}

}  // namespace engine
