#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

// One frame of a pick-up's flight towards the hero's chest (his position + 1.5 up), at `speed`
// units per second in world space; `direction` keeps the last unit direction (zero when there).
void FlyTowardsHero(engine::Transform& t, float speed, float dt, glm::vec3& direction);
