#pragma once
#include <glm/vec2.hpp>

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger as seen during one frame. Positions are window pixels, origin at
// the top-left corner, y down.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.f};
  glm::vec2 deltaPosition{0.f};  // since the previous frame
  glm::vec2 startPosition{0.f};  // where the finger went down
  double startTime = 0.0;        // event time of the finger going down
};

}  // namespace engine::input
