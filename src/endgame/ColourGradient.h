#pragma once
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/Reflect.h"

// A piecewise-linear colour gradient over 0..1, as content writes it:
//   {"keys": [{"time": 0, "colour": [0, 1, 0, 1]}, {"time": 1, "colour": [1, 0, 0, 1]}]}
// Before the first key its colour holds, after the last the last's; no keys: white.
struct ColourGradient {
  struct Key {
    float time = 0.f;
    glm::vec4 colour{1.f};
    void reflect(engine::FieldIO& io) {
      engine::field(io, "time", time);
      engine::field(io, "colour", colour);
    }
  };
  std::vector<Key> keys;

  glm::vec4 Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.f);
    if (t <= keys.front().time) return keys.front().colour;
    for (size_t i = 1; i < keys.size(); ++i) {
      const Key &a = keys[i - 1], &b = keys[i];
      if (t > b.time) continue;
      const float span = b.time - a.time;
      return span > 0.f ? a.colour + (b.colour - a.colour) * ((t - a.time) / span) : b.colour;
    }
    return keys.back().colour;
  }
  void reflect(engine::FieldIO& io) { engine::field(io, "keys", keys); }
};
