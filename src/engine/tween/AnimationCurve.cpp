/*
 * Evaluates a curve through keyframes sorted by time, using cubic Hermite segments. The
 * constructor and addKey keep the keys sorted, which the binary searches depend on. Evaluation
 * first brings a time outside the keys back into range by the wrap mode of that side, then finds
 * the surrounding pair of keys and blends their values and tangents.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Stable, so keys with equal times keep the order given; addKey matches this by inserting after
  // its equals.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(float timeStart, float valueStart, float timeEnd,
                                      float valueEnd) {
  const float span = timeEnd - timeStart;
  // With both keys at the same time there is no slope to compute, and 0 avoids dividing by zero.
  const float slope = span != 0.0f ? (valueEnd - valueStart) / span : 0.0f;
  return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

AnimationCurve AnimationCurve::easeInOut(float timeStart, float valueStart, float timeEnd,
                                         float valueEnd) {
  return AnimationCurve({{timeStart, valueStart, 0.0f, 0.0f}, {timeEnd, valueEnd, 0.0f, 0.0f}});
}

void AnimationCurve::addKey(const Keyframe& key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

namespace {

// Maps a time outside [start, end] back inside by looping or mirroring.
float wrapTime(float time, float start, float end, CurveWrap wrap) {
  const float length = end - start;
  // A range without length is clamped in every mode, because fmod by zero would yield NaN.
  if (wrap == CurveWrap::Clamp || !(length > 0.0f)) return std::clamp(time, start, end);
  const float offset = time - start;
  if (wrap == CurveWrap::Loop) {
    float m = std::fmod(offset, length);
    // fmod keeps the sign of the offset. For keys from 0 to 2, time -0.5 gives m = -0.5, which is
    // moved to 1.5.
    if (m < 0.0f) m += length;
    return start + m;
  }
  // One mirrored cycle is there and back, twice the length. For keys from 0 to 2, time 3 gives m =
  // 3 and lands on 4 - 3 = 1.
  float m = std::fmod(offset, 2.0f * length);
  if (m < 0.0f) m += 2.0f * length;
  return start + (m <= length ? m : 2.0f * length - m);
}

}  // namespace

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
  const float start = keys_.front().time;
  const float end = keys_.back().time;
  // A time exactly on the last key is not wrapped, so a looping curve still reaches its end value
  // there.
  if (time < start)
    time = wrapTime(time, start, end, preWrap);
  else if (time > end)
    time = wrapTime(time, start, end, postWrap);
  return evaluateInside(time);
}

float AnimationCurve::evaluateInside(float time) const {
  // First key strictly after `time`; the segment is [it - 1, it].
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  if (it == keys_.begin()) return keys_.front().value;
  if (it == keys_.end()) return keys_.back().value;
  const Keyframe& k0 = *(it - 1);
  const Keyframe& k1 = *it;
  const float dt = k1.time - k0.time;
  if (!(dt > 0.0f)) return k1.value;
  // An infinite tangent marks a step: the left value holds until the next key's time is reached.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

  // s runs from 0 to 1 within the segment, while tangents are slopes per unit of time, hence the
  // factor dt. From (0, 0) to (2, 4) with slope 2, time 1 gives s = 0.5 and 0 + 0.5 + 2 - 0.5 = 2,
  // on the straight line.
  const float s = (time - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  const float h10 = s3 - 2.0f * s2 + s;
  const float h01 = -2.0f * s3 + 3.0f * s2;
  const float h11 = s3 - s2;
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace engine::tween
