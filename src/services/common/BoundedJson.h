#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Runner::Services {

// Outside JSON of the services (settings, remote values, ad-server answers): the text's size
// and the values' nesting are bounded before anything else looks at them. Never throws.
struct JsonRead {
  nlohmann::json value;
  std::string error;  // names the source; empty on success
  bool ok() const { return error.empty(); }
};

struct JsonBounds {
  std::size_t maxBytes = 1024 * 1024;
  std::size_t maxDepth = 32;
};

JsonRead readBoundedJson(std::string_view text, std::string_view source, JsonBounds bounds = {});

// Reads a whole file through the same bounds; a missing file is an error naming it.
JsonRead readBoundedJsonFile(const std::string& path, JsonBounds bounds = {});

}  // namespace Runner::Services
