#pragma once

#include <vector>

namespace engine::tween {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving the key
};

// What a curve does before its first and after its last key.
enum class CurveWrap { Clamp, Loop, PingPong };

// A keyframed curve evaluated the way editor-made curves are: cubic Hermite between neighbouring
// keys using the left key's outTangent and the right key's inTangent (slopes in value per second),
// constant (step) when either of those tangents is infinite, and outside the key range by the
// wrap modes (clamped by default). Used as custom ease curves and by animation clips.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time (stable)

  // A straight line through two keys, and a smooth-step ease with flat ends.
  static AnimationCurve linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve easeInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // An empty curve evaluates to 0, a single key to its value.
  float evaluate(float time) const;

  void addKey(const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  CurveWrap preWrap = CurveWrap::Clamp;
  CurveWrap postWrap = CurveWrap::Clamp;

 private:
  float evaluateInside(float time) const;

  std::vector<Keyframe> keys_;
};

}  // namespace engine::tween
