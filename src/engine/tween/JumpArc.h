#pragma once

#include <glm/vec3.hpp>

#include "engine/tween/TweenTypes.h"

namespace engine::tween {

// A straight move from `start` to `end` with `jumps` equal hops of `height` along `up` on top:
//   position(t) = mix(start, end, t) + up * height * bump(fract(jumps * t))
// with bump(f) = 4 f (1 - f) (Parabola, the default: each hop rises out-quad and falls in-quad)
// or sin(pi f) (Sine, i.e. |sin(pi * jumps * t)|). Every hop lands on the straight line, the last
// one exactly on `end`.
struct JumpArc {
  glm::vec3 start{0.0f};
  glm::vec3 end{0.0f};
  float height = 0.0f;
  int jumps = 1;
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  ArcShape shape = ArcShape::Parabola;

  glm::vec3 at(float t) const;
};

}  // namespace engine::tween
