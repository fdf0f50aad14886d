#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seedable source of uniform random numbers of the game.
class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { setSeed(seed); }
  void setSeed(uint64_t seed) {
    seed_ = seed;
    gen_.seed(seed);
    draws_ = 0;
  }
  uint64_t seed() const { return seed_; }
  // Numbers drawn through range() since the seed was set (a run that draws none cannot depend
  // on its seed).
  uint64_t draws() const { return draws_; }
  // Float in [min, max] (both inclusive, as game code expects of a range).
  float range(float min, float max);
  // Int in [min, max) (max exclusive), min when the range is empty.
  int range(int min, int max);
  float value() { return range(0.f, 1.f); }
  std::mt19937_64& generator() { return gen_; }

 private:
  uint64_t seed_ = 0;
  uint64_t draws_ = 0;
  std::mt19937_64 gen_;
};

}  // namespace engine
