/*
 * Moves the hazard along its local direction each frame once Detected() has set movable_. Scaling
 * by frame time keeps the speed steady: 5 units per second over 0.02 s gives 0.1 units.
 */
#include "track/ScanningHazard.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

void ScanningHazard::reflectScanning(engine::FieldIO& io) {
  reflectBreakingParts(io);
  engine::field(io, "dyingType", dyingType);
  engine::field(io, "isMoving", isMoving);
  engine::field(io, "movingSpeed", movingSpeed);
}

void ScanningHazard::update() {
  if (!movable_) return;
  const float dt = engine::Engine::get().time().deltaTime();
  transform().translate(LocalDirection() * (movingSpeed * dt), engine::Space::Self);
}
