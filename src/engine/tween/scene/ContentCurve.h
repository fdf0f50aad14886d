/*
 * Adapts an animation curve to reflected content: evaluation is forwarded to the curve, while
 * reading and writing go through a temporary list of plain key records.
 */
#pragma once
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/tween/AnimationCurve.h"

namespace engine::tween {

// A keyframed curve as content writes it:
//   {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, ...]}
struct ContentCurve {
  AnimationCurve curve;

  ContentCurve() = default;
  explicit ContentCurve(AnimationCurve c) : curve(std::move(c)) {}
  float evaluate(float t) const { return curve.evaluate(t); }
  float Evaluate(float t) const { return curve.evaluate(t); }  // as the game's code calls it

  struct Key {
    float time = 0.f, value = 0.f, inTangent = 0.f, outTangent = 0.f;
    void reflect(FieldIO& io) {
      field(io, "time", time);
      field(io, "value", value);
      field(io, "inTangent", inTangent);
      field(io, "outTangent", outTangent);
    }
  };
  // The list starts as a copy of the current keys, so writing emits the curve as it stands. On
  // reading, a new curve is built from the list and replaces the old one whole.
  void reflect(FieldIO& io) {
    std::vector<Key> keys;
    for (auto& k : curve.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    field(io, "keys", keys);
    if (io.isReading()) {
      std::vector<Keyframe> frames;
      for (auto& k : keys) frames.push_back({k.time, k.value, k.inTangent, k.outTangent});
      curve = AnimationCurve(std::move(frames));
    }
  }
};

}  // namespace engine::tween
