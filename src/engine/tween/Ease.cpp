/*
 * Converts eases to and from their names and evaluates them with t forced into 0..1. One name
 * table, indexed by the enum's value, serves the lookups in both directions and the error text, so
 * its order must follow the declaration of Ease.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/tween/detail/EaseMath.h"

namespace engine::tween {

namespace {

// Too many names fail to compile, but too few still compile and leave blank entries at the end, so
// extend this together with the enum.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",     "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",    "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",     "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",  "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",   "OutBounce",
    "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
};

// Casting the index works because the enumerators count up from 0 without gaps.
constexpr std::array<Ease, kEaseCount> makeAll() {
  std::array<Ease, kEaseCount> all{};
  for (int i = 0; i < kEaseCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<Ease>(i);
  return all;
}
constexpr std::array<Ease, kEaseCount> kAll = makeAll();

}  // namespace

float evaluate(Ease ease, float t, const EaseParams& params) {
  if (!(t > 0.0f)) t = 0.0f;  // also catches NaN
  if (t > 1.0f) t = 1.0f;
  return detail::easeValue(ease, t, params);
}

std::string_view easeName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  // A value cast from outside the enum gets "?", which easeFromName() does not accept back.
  return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

Ease parseEase(std::string_view name) {
  if (auto ease = easeFromName(name)) return *ease;
  std::string message = "unknown ease \"" + std::string(name) + "\"; expected one of:";
  for (std::string_view known : kNames) {
    message += ' ';
    message += known;
  }
  throw std::invalid_argument(message);
}

// The span views a constant with static lifetime, so callers may keep it.
std::span<const Ease> allEases() { return kAll; }

}  // namespace engine::tween
