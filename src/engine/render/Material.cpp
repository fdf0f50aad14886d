/*
 * Keeps named material values in two separate vectors and finds them by linear search. Setters
 * overwrite an entry in place or append it, so a name occurs at most once per vector and insertion
 * order is kept. The same name may still hold both a float and a vec4.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine::render {

namespace {

// The return type follows the list's constness, so getters and setters can share this search.
template <class V>
auto findName(V& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}

}  // namespace

void MaterialProperties::setFloat(std::string_view name, float v) {
  if (auto it = findName(floats_, name); it != floats_.end())
    it->second = v;
  else
    floats_.emplace_back(std::string(name), v);
}

void MaterialProperties::setVector(std::string_view name, const glm::vec4& v) {
  if (auto it = findName(vectors_, name); it != vectors_.end())
    it->second = v;
  else
    vectors_.emplace_back(std::string(name), v);
}

std::optional<float> MaterialProperties::getFloat(std::string_view name) const {
  auto it = findName(floats_, name);
  if (it == floats_.end()) return std::nullopt;
  return it->second;
}

std::optional<glm::vec4> MaterialProperties::getVector(std::string_view name) const {
  auto it = findName(vectors_, name);
  if (it == vectors_.end()) return std::nullopt;
  return it->second;
}

bool MaterialProperties::remove(std::string_view name) {
  // Comparing combined sizes reports a removal from either list.
  const auto before = floats_.size() + vectors_.size();
  std::erase_if(floats_, [&](const auto& p) { return p.first == name; });
  std::erase_if(vectors_, [&](const auto& p) { return p.first == name; });
  return floats_.size() + vectors_.size() != before;
}

}  // namespace engine::render
