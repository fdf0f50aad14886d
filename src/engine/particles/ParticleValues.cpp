/*
 * Picks start values from ranges and passes the value types' fields to and from content. Ranges
 * are written as min and max, but can also be read from a single constant. Curve and gradient keys
 * are sorted on reading, because evaluation walks them in time order.
 */
#include "engine/particles/ParticleValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {

// Stable, so keys sharing a time keep their order and form a step: with values 0 then 1 at 0.5,
// the curve gives 0 at 0.5 and continues from 1.
template <class Key>
void sortKeys(std::vector<Key>& keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

}  // namespace

float FloatRange::pick(Random& random) const { return isConstant() ? min : random.range(min, max); }

void FloatRange::reflect(FieldIO& io) {
  if (!io.isReading()) {
    field(io, "min", min);
    field(io, "max", max);
    return;
  }
  // NaN marks a field left unset. Starting from 5 to 5, min 2 alone gives 2 to 2, while max 8
  // alone gives 5 to 8.
  const float none = std::numeric_limits<float>::quiet_NaN();
  float constant = none, lo = none, hi = none;
  field(io, "constant", constant);
  field(io, "min", lo);
  field(io, "max", hi);
  if (!std::isnan(constant)) {
    min = max = constant;
    return;
  }
  if (!std::isnan(lo)) min = lo;
  if (!std::isnan(hi))
    max = hi;
  else if (!std::isnan(lo))
    max = lo;  // only "min": a constant, not a range to an old max
}

glm::vec4 ColourRange::pick(Random& random) const {
  if (min == max) return min;
  // One random value blends all four channels, so no channel varies independently.
  return glm::mix(min, max, random.value());
}

void ColourRange::reflect(FieldIO& io) {
  if (!io.isReading()) {
    field(io, "min", min);
    field(io, "max", max);
    return;
  }
  const glm::vec4 none{std::numeric_limits<float>::quiet_NaN()};
  glm::vec4 constant = none, lo = none, hi = none;
  field(io, "constant", constant);
  field(io, "min", lo);
  field(io, "max", hi);
  if (!std::isnan(constant.x)) {
    min = max = constant;
    return;
  }
  if (!std::isnan(lo.x)) min = lo;
  if (!std::isnan(hi.x))
    max = hi;
  else if (!std::isnan(lo.x))
    max = lo;
}

void ParticleCurve::Key::reflect(FieldIO& io) {
  field(io, "t", time);
  field(io, "v", value);
}

void ParticleCurve::reflect(FieldIO& io) {
  field(io, "keys", keys);
  if (io.isReading()) sortKeys(keys);
}

void ParticleGradient::Key::reflect(FieldIO& io) {
  field(io, "t", time);
  field(io, "colour", colour);
}

void ParticleGradient::reflect(FieldIO& io) {
  field(io, "keys", keys);
  if (io.isReading()) sortKeys(keys);
}

void ParticleBurst::reflect(FieldIO& io) {
  field(io, "time", time);
  field(io, "count", count);
  field(io, "cycles", cycles);
  field(io, "interval", interval);
}

}  // namespace engine
