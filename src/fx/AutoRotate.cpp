/*
 * Turns the object each frame by speed times frame time, and rebuilds the quaternion only when
 * that step changes; the initial zero step already matches the identity rotation.
 */
#include "fx/AutoRotate.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

void AutoRotate::reflect(engine::FieldIO& io) {
  engine::field(io, "rotationSpeed", rotationSpeed);
  int s = int(space);
  io.ioEnum("space", s, {"Self", "World"});
  space = engine::Space(s);
}

void AutoRotate::update() {
  const glm::vec3 step = rotationSpeed * engine::Engine::get().time().deltaTime();
  if (step != lastStep_) {
    lastStep_ = step;
    stepRotation_ = engine::eulerToQuat(step);
  }
  transform().rotate(stepRotation_, space);
}
