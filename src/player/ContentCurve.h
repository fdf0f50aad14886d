#pragma once
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/tween/AnimationCurve.h"

// A keyframed curve as content writes it:
//   {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, ...]}
struct ContentCurve {
  engine::tween::AnimationCurve curve;

  ContentCurve() = default;
  explicit ContentCurve(engine::tween::AnimationCurve c) : curve(std::move(c)) {}
  float Evaluate(float t) const { return curve.evaluate(t); }

  struct Key {
    float time = 0.f, value = 0.f, inTangent = 0.f, outTangent = 0.f;
    void reflect(engine::FieldIO& io) {
      engine::field(io, "time", time);
      engine::field(io, "value", value);
      engine::field(io, "inTangent", inTangent);
      engine::field(io, "outTangent", outTangent);
    }
  };
  void reflect(engine::FieldIO& io) {
    std::vector<Key> keys;
    for (auto& k : curve.keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    engine::field(io, "keys", keys);
    if (io.isReading()) {
      std::vector<engine::tween::Keyframe> frames;
      for (auto& k : keys) frames.push_back({k.time, k.value, k.inTangent, k.outTangent});
      curve = engine::tween::AnimationCurve(std::move(frames));
    }
  }
};
