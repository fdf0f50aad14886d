/*
 * Moves a transform one frame's step towards a point above the hero, and leaves it untouched when
 * there is no hero.
 */
#include "track/Attraction.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "player/PlayerController.h"

void FlyTowardsHero(engine::Transform& t, float speed, float dt, glm::vec3& direction) {
  auto* pc = PlayerController::Instance();
  if (!pc) return;
  const glm::vec3 target = pc->transform().position() + glm::vec3(0.f, 1.5f, 0.f);
  const glm::vec3 to = target - t.position();
  const float distance = glm::length(to);
  // Dividing by a length near zero would give an unusable direction, so at the target it becomes
  // zero and the object stays put.
  direction = distance < 0.00001f ? glm::vec3(0.f) : to / distance;
  t.setPosition(t.position() + direction * (speed * dt));
}
