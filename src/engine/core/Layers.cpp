/*
 * Translates between layer names and numbers by linear search of one fixed table.
 */
#include "engine/core/Layers.h"

#include <array>
#include <utility>

namespace engine {
namespace {
// Numbers have gaps, so lookups compare the stored number, not the position: "Water" is layer 4 at
// index 3, and layerToName(3) returns an empty string.
constexpr std::array<std::pair<int, std::string_view>, 11> kLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "Ground"},
    {9, "Player"},
    {10, "Enemy"},
    {11, "Trigger"},
    {12, "Preview"},
    {13, "Obstacle"},
}};
}

std::optional<int> Layers::nameToLayer(std::string_view name) {
  for (auto& [i, n] : kLayers)
    if (n == name) return i;
  return std::nullopt;
}

std::string Layers::layerToName(int layer) {
  for (auto& [i, n] : kLayers)
    if (i == layer) return std::string(n);
  return {};
}

}  // namespace engine
