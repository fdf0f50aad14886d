#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class FieldIO;

namespace detail {
// Linear between the keys around t (sorted by time), the end values outside them.
template <class T, class Key, class Get>
inline T evaluateLinearKeys(const std::vector<Key>& keys, float t, T none, Get get) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& b = keys[i];
    if (t > b.time) continue;
    const Key& a = keys[i - 1];
    const float span = b.time - a.time;
    const float u = span > 0.f ? (t - a.time) / span : 1.f;
    return get(a) + (get(b) - get(a)) * u;
  }
  return get(keys.back());
}
}  // namespace detail
class Random;

// A start value: a constant (min == max) or uniformly random between min and max.
// Content: {"constant": 2} or {"min": 1, "max": 3}.
struct FloatRange {
  float min = 0.f;
  float max = 0.f;

  FloatRange() = default;
  FloatRange(float constant) : min(constant), max(constant) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}

  bool isConstant() const { return min == max; }
  float pick(Random& random) const;
  void reflect(FieldIO& io);
};

// A start colour: a constant or a random blend between two colours.
// Content: {"constant": [r, g, b, a]} or {"min": [...], "max": [...]}.
struct ColourRange {
  glm::vec4 min{1.f};
  glm::vec4 max{1.f};

  ColourRange() = default;
  ColourRange(const glm::vec4& constant) : min(constant), max(constant) {}
  ColourRange(const glm::vec4& a, const glm::vec4& b) : min(a), max(b) {}

  glm::vec4 pick(Random& random) const;
  void reflect(FieldIO& io);
};

// A piecewise-linear curve over a particle's normalised age (0 at birth, 1 at death).
// No keys: the curve is 1 everywhere, so an unset curve changes nothing.
struct ParticleCurve {
  struct Key {
    float time = 0.f;
    float value = 1.f;
    void reflect(FieldIO& io);
  };
  std::vector<Key> keys;

  float evaluate(float t) const {
    return detail::evaluateLinearKeys(keys, t, 1.f, [](const Key& k) { return k.value; });
  }
  void reflect(FieldIO& io);
};

// A piecewise-linear colour gradient over a particle's normalised age; it multiplies the
// start colour. No keys: white everywhere.
struct ParticleGradient {
  struct Key {
    float time = 0.f;
    glm::vec4 colour{1.f};
    void reflect(FieldIO& io);
  };
  std::vector<Key> keys;

  glm::vec4 evaluate(float t) const {
    return detail::evaluateLinearKeys(keys, t, glm::vec4(1.f),
                                      [](const Key& k) { return k.colour; });
  }
  void reflect(FieldIO& io);
};

// A burst of `count` particles at `time` seconds into each loop of the emitter, repeated
// `cycles` times every `interval` seconds (cycles 0: as often as fits in the duration).
struct ParticleBurst {
  float time = 0.f;
  int count = 30;
  int cycles = 1;
  float interval = 0.01f;

  void reflect(FieldIO& io);
};

}  // namespace engine
