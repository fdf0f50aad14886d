#pragma once

#include <cstdint>

namespace engine::tween {

// How a tween with several loops starts each further pass.
enum class LoopType : std::uint8_t {
  Restart,  // jump back to the start value
  Yoyo,     // play the pass backwards (the ease mirrored in time)
};

// Euler-angle rotation tweens.
enum class RotateMode : std::uint8_t {
  FullTurn,  // travel the whole difference: 0 -> 360 degrees turns once
  Shortest,  // each angle takes the short way round (at most 180 degrees)
};

// Height profile of each hop of an arc jump.
enum class ArcShape : std::uint8_t {
  Parabola,  // 4f(1 - f): rises out-quad and falls in-quad, like a thrown object
  Sine,      // sin(pi f)
};

struct PathOptions {
  bool closed = false;         // join the last point back to the first
  int samplesPerSegment = 10;  // resolution of the length table used for constant speed
};

inline constexpr int kInfiniteLoops = -1;

}  // namespace engine::tween
