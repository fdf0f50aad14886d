#include "engine/core/Random.h"

namespace engine {

float Random::range(float min, float max) {
  ++draws_;
  if (max < min) std::swap(min, max);
  // 24 random bits give every representable step of [0,1] for a float, both ends included.
  const double u = double(gen_() >> 40) / double((1ull << 24) - 1);
  return float(min + (max - min) * u);
}

int Random::range(int min, int max) {
  ++draws_;
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

}  // namespace engine
