#pragma once

namespace Runner::Core::Ultis {

class MathExtends {
 public:
  MathExtends() = delete;

  // Note the order: the upper bound comes before the lower one.
  // min when value < min; value when value <= max; max otherwise (also for NaN).
  static constexpr float Clamp(float value, float max, float min) {
    if (value < min) return min;
    if (value <= max) return value;
    return max;
  }
};

}  // namespace Runner::Core::Ultis
