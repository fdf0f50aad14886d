#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

// How a lifted pick-up or enemy drops back to its resting place: in a straight line at constant
// speed, arriving exactly fallingTime seconds after the drop (it notices one frame later). The
// elapsed time is never reset, so a second drop of a landed object changes nothing.
struct FallingLaw {
  bool isFallingDown = false;
  float fallingHeight = 0.f;
  float fallingTime = 0.f;
  float currentTime = 0.f;
  glm::vec3 originPos{0.f};
  glm::vec3 startFallingPos{0.f};
  glm::vec3 currentPosition{0.f};

  // Remembers the resting place and moves the object `height` straight above it.
  void Lift(engine::Transform& t, float height);
  void Drop(float time) {
    fallingTime = time;
    isFallingDown = true;
  }
  // One frame of the fall (call while isFallingDown).
  void Step(engine::Transform& t, float dt);
};
