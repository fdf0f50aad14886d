/*
 * Computes the fall from elapsed time between two stored end points, instead of adding up small
 * moves.
 */
#include "track/FallingLaw.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

void FallingLaw::Lift(engine::Transform& t, float height) {
  fallingHeight = height;
  originPos = t.position();
  startFallingPos = originPos + glm::vec3(0.f, 1.f, 0.f) * height;
  t.setPosition(startFallingPos);
}

void FallingLaw::Step(engine::Transform& t, float dt) {
  currentPosition = t.position();
  const glm::vec3 d = currentPosition - originPos;
  if (glm::dot(d, d) < 1e-10f) {
    isFallingDown = false;
    return;
  }
  // With height 8 and fallingTime 2, at 0.5 seconds f is 0.25 and the object is 6 above rest. A
  // time of zero or less lands it at once and avoids the division.
  const float f = fallingTime > 0.f ? std::clamp(currentTime / fallingTime, 0.f, 1.f) : 1.f;
  t.setPosition(startFallingPos + (originPos - startFallingPos) * f);
  currentTime += dt;
}
