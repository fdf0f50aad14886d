/*
 * Maps preset names to motor strengths and a length in milliseconds by searching a small constant
 * table for an exact, case-sensitive match.
 */
#include "engine/haptics/RumblePresets.h"

#include <array>
#include <utility>

namespace engine::haptics {
namespace {
// Strengths stay within 0 to 1, the range ControllerHaptics clamps to. The array size must match
// the rows: a spare entry would have an empty name and so match an empty preset.
constexpr std::array<std::pair<std::string_view, Rumble>, 9> kPresets{{
    {"Selection", {0.00f, 0.25f, 20}},
    {"Success", {0.30f, 0.60f, 120}},
    {"Warning", {0.50f, 0.50f, 180}},
    {"Failure", {0.80f, 0.40f, 300}},
    {"LightImpact", {0.15f, 0.35f, 40}},
    {"MediumImpact", {0.40f, 0.55f, 60}},
    {"HeavyImpact", {0.80f, 0.80f, 90}},
    {"RigidImpact", {0.20f, 1.00f, 35}},
    {"SoftImpact", {0.50f, 0.10f, 70}},
}};
}  // namespace

std::optional<Rumble> rumbleFor(std::string_view preset) {
  for (const auto& [name, rumble] : kPresets)
    if (name == preset) return rumble;
  return std::nullopt;
}

}  // namespace engine::haptics
