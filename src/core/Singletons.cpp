/*
 * Shortens a demangled type name to what follows its last "::", so "A::B" gives "B".
 */
#include "core/Singletons.h"

#include "engine/core/ContentJson.h"

namespace OrbitEngine::Core::detail {

std::string shortTypeName(const std::type_info& t) {
  std::string n = engine::detail::demangle(t.name());
  const auto colon = n.rfind("::");
  return colon == std::string::npos ? n : n.substr(colon + 2);
}

}  // namespace OrbitEngine::Core::detail
