#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

// Spins its object at a constant rate.
class AutoRotate : public engine::Component {
 public:
  glm::vec3 rotationSpeed{0.f};  // degrees per second about x, y and z
  engine::Space space = engine::Space::Self;

  void reflect(engine::FieldIO& io) override;
  void update() override;

 private:
  // The turn of the last frame: at a steady frame rate it is the same every frame.
  glm::vec3 lastStep_{0.f};
  glm::quat stepRotation_{1.f, 0.f, 0.f, 0.f};
};
