#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/json/InputError.h"

namespace engine {

// The one way outside JSON comes in: content, replays, save records, settings and network
// answers. It bounds the size of the text and how deeply values nest, and every fault (bad
// syntax, a number no double can hold, a value nested too deep, a text too large) becomes an
// InputError naming the source, the object (the path to the innermost JSON object, e.g.
// "assets[3]") and the field below it (e.g. "speed" or "points[2]").
struct JsonLimits {
  // Arrays and objects nest at most this deep; nothing that walks a value read here
  // (copies, comparisons, our loaders) can then run out of stack.
  static constexpr std::size_t kMaxDepth = 256;
  // Content files are a few hundred KiB; a save record or a network answer far less.
  static constexpr std::size_t kMaxFileBytes = 32u * 1024 * 1024;

  std::size_t maxDepth = kMaxDepth;
  std::size_t maxBytes = kMaxFileBytes;
};

// Parses `text`; `source` names it in errors (a file path, "time service answer", ...).
// Throws InputError, and nothing else.
nlohmann::json readJson(std::string_view text, std::string_view source,
                        const JsonLimits& limits = {});

// Reads and parses a whole file, refusing one larger than the limit before reading it.
// Throws InputError naming the file.
nlohmann::json readJsonFile(const std::filesystem::path& file, const JsonLimits& limits = {});

}  // namespace engine
