/*
 * Maps linear progress t in 0..1 to eased progress through one switch over Ease, with helpers for
 * the bounce, elastic and flash families. The result runs from 0 to 1 but may leave that range on
 * the way for back and elastic eases, so callers must not assume it is clamped. EaseParams is read
 * by three families: elastic uses amplitude and period, back uses overshoot, and flash reuses
 * overshoot as a count and period as a decay.
 */
#pragma once

// Inline ease formulas (Robert Penner's equations normalised to 0..1), shared by the public
// evaluate() and the tween stepping loop so the hot path can inline them.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

namespace engine::tween::detail {

inline float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Finds the phase shift s for which a * sin(s * 2pi / period) is 1, so that the wave cancels the
// offset of 1 where the curve must meet its end. With period 0.3, amplitude 1 gives s = 0.075 and
// amplitude 2 gives 0.025. An amplitude below 1 has no such shift, as asin would get an argument
// above 1, so it is raised to 1.
inline void elasticShape(float defaultPeriod, const EaseParams& p, float& a, float& period,
                         float& s) {
  constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
  period = p.period > 0.0f ? p.period : defaultPeriod;
  if (p.amplitude < 1.0f) {
    a = 1.0f;
    s = period / 4.0f;
  } else {
    a = p.amplitude;
    s = period / twoPi * std::asin(1.0f / a);
  }
}

// Splits 0..1 into 2n - 1 equal legs that alternately rise to 1 and fall back; the odd count makes
// the last leg end at 1. Low points climb with the decay. With overshoot 3 and period 0.6 there
// are 5 legs; t = 0.5 lies halfway along leg 2, which rises from 0.2 to 1, so plain Flash gives
// 0.6.
inline float flashEase(Ease ease, float t, const EaseParams& p) {
  const int n = std::max(1, static_cast<int>(std::floor(p.overshoot + 0.5f)));
  const int legs = 2 * n - 1;
  const float decay = std::clamp(p.period, 0.0f, 1.0f);
  const float x = t * static_cast<float>(legs);
  // At t = 1 the floor gives legs, one past the end; the clamp keeps the last leg with u = 1.
  const int leg = std::clamp(static_cast<int>(std::floor(x)), 0, legs - 1);
  const float u = x - static_cast<float>(leg);
  float shaped = u;
  switch (ease) {
    case Ease::InFlash:
      shaped = u * u;
      break;
    case Ease::OutFlash:
      shaped = u * (2.0f - u);
      break;
    case Ease::InOutFlash:
      shaped = u < 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
      break;
    default:
      break;
  }
  float from;
  float to;
  if (leg % 2 == 0) {
    from = decay * static_cast<float>(leg / 2) / static_cast<float>(n);
    to = 1.0f;
  } else {
    from = 1.0f;
    // A falling leg must end where the next rising leg begins: with decay 0.6 and n = 3, leg 1
    // falls to 0.2 and leg 2 starts at 0.2.
    to = decay * static_cast<float>((leg + 1) / 2) / static_cast<float>(n);
  }
  return from + (to - from) * shaped;
}

// Forced inline for the stepping loop; easeValue() is the same without the force.
[[gnu::always_inline]] inline float easeValueInline(Ease ease, float t, const EaseParams& p) {
  constexpr float pi = std::numbers::pi_v<float>;
  constexpr float twoPi = 2.0f * pi;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * pi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * pi * 0.5f);
    case Ease::InOutSine:
      return -0.5f * (std::cos(pi * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      // The InOut eases join two half-size curves at t = 0.5, where both give 0.5. Here t = 0.25
      // gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      // u runs from -1 to 0 over the second half, so t = 0.75 gives u = -0.5 and a result of
      // 0.9375.
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo:
      // The power alone gives 2^-10, about 0.001, at t = 0, so the end is returned exactly; the
      // other expo eases pin their ends for the same reason.
      return t <= 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      if (t < 0.5f) return 0.5f * std::exp2(20.0f * t - 10.0f);
      return 1.0f - 0.5f * std::exp2(-20.0f * t + 10.0f);
    }
    case Ease::InCirc:
      // Rounding, or a t slightly above 1, can make the difference negative, and the square root
      // would then be NaN.
      return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(std::max(0.0f, 1.0f - u * u));
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - u * u)));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f);
    }
    case Ease::InElastic: {
      // The exponential has not faded to zero at this end, so both ends are returned exactly
      // before the wave is evaluated.
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      float a, period, s;
      elasticShape(0.3f, p, a, period, s);
      const float u = t - 1.0f;
      return -(a * std::exp2(10.0f * u) * std::sin((u - s) * twoPi / period));
    }
    case Ease::OutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      float a, period, s;
      elasticShape(0.3f, p, a, period, s);
      return a * std::exp2(-10.0f * t) * std::sin((t - s) * twoPi / period) + 1.0f;
    }
    case Ease::InOutElastic: {
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      float a, period, s;
      elasticShape(0.45f, p, a, period, s);
      // u runs from -1 to 1, with the wave growing in the first half and fading in the second. At
      // u = 0 the phase shift makes both formulas give 0.5.
      const float u = 2.0f * t - 1.0f;
      if (u < 0.0f) return -0.5f * a * std::exp2(10.0f * u) * std::sin((u - s) * twoPi / period);
      return 0.5f * a * std::exp2(-10.0f * u) * std::sin((u - s) * twoPi / period) + 1.0f;
    }
    case Ease::InBack: {
      const float s = p.overshoot;
      // The curve is negative while t is below s / (s + 1), which is the pull back: with s = 1, t
      // = 0.25 gives -0.03125.
      return t * t * ((s + 1.0f) * t - s);
    }
    case Ease::OutBack: {
      const float s = p.overshoot;
      const float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = p.overshoot * 1.525f;
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
      // Moves u from 1..2 to -1..0, so the second half can use the OutBack form.
      u -= 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce:
      // OutBounce turned around in both time and value, so the small bounces come first.
      return 1.0f - outBounce(1.0f - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      // Each half runs a full bounce at half size: t = 0.25 takes outBounce(0.5) = 0.765625 and
      // gives 0.1171875.
      return t < 0.5f ? 0.5f * (1.0f - outBounce(1.0f - 2.0f * t))
                      : 0.5f * outBounce(2.0f * t - 1.0f) + 0.5f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return flashEase(ease, t, p);
  }
  // An ease value with no case above behaves as linear.
  return t;
}

inline float easeValue(Ease ease, float t, const EaseParams& p) {
  return easeValueInline(ease, t, p);
}

}  // namespace engine::tween::detail
