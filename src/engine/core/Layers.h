#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The project's named layers (physics masks and rendering layers).
struct Layers {
  static constexpr int Default = 0;
  static constexpr int UI = 5;
  static constexpr int Ground = 8;
  static std::optional<int> nameToLayer(std::string_view name);
  static std::string layerToName(int layer);
  static unsigned maskOf(std::string_view name) {
    auto l = nameToLayer(name);
    return l ? (1u << *l) : 0u;
  }
};

}  // namespace engine
