#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine::tween {

// The named ease curves content files refer to ("OutQuad", "InOutFlash", ...).
enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;
inline constexpr float kDefaultOvershoot = 1.70158f;

// Shape parameters. Which ease reads which field:
// - Back: `overshoot` (1.70158 gives the classic 10% overshoot).
// - Elastic: `amplitude` (values below 1 act as 1) and `period` in units of the duration
//   (0 picks 0.3, or 0.45 for InOutElastic).
// - Flash family: `overshoot` is the number of flashes, rounded, at least 1; `period` in 0..1
//   makes the dips between flashes shallower towards the end (0: every dip falls to the start).
//   Time is cut into 2n - 1 equal legs 0 -> 1 -> low1 -> 1 -> ... -> 1 with low_k = period * k / n,
//   each leg shaped linear (Flash), in-quad (InFlash), out-quad (OutFlash) or in-out-quad
//   (InOutFlash). So every flash ease starts at 0 and ends at 1, and the default overshoot gives
//   two flashes.
struct EaseParams {
  float overshoot = kDefaultOvershoot;
  float amplitude = 1.0f;
  float period = 0.0f;
};

// Eased fraction for t in 0..1 (t is clamped). Results of Back and Elastic leave 0..1 on purpose.
float evaluate(Ease ease, float t, const EaseParams& params = {});

std::string_view easeName(Ease ease);
// Exact, case-sensitive name as written in content files; nullopt when unknown.
std::optional<Ease> easeFromName(std::string_view name);
// As easeFromName, but an unknown name throws std::invalid_argument with a message naming it
// and listing the valid names.
Ease parseEase(std::string_view name);
std::span<const Ease> allEases();

}  // namespace engine::tween
