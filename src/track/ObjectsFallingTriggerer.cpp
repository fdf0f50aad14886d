/*
 * Collects at start those listed objects that can fall and gives them the falling height. When the
 * hero's body enters, each one still there is told to fall with its own time, either random or
 * spread evenly over the range.
 */
#include "track/ObjectsFallingTriggerer.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/physics_scene/Collider.h"
#include "track/HazardTriggerers.h"

void ObjectsFallingTriggerer::reflect(engine::FieldIO& io) {
  engine::field(io, "fallableObjects", fallableObjects);
  engine::field(io, "randomFalling", randomFalling);
  engine::field(io, "minRandFallingTime", minRandFallingTime);
  engine::field(io, "maxRandFallingTime", maxRandFallingTime);
  engine::field(io, "fallingHeight", fallingHeight);
}

void ObjectsFallingTriggerer::start() {
  fallingObjects_.clear();
  for (auto& obj : fallableObjects) {
    auto* fallable = FindTriggerable<IBeAbleToFall>(obj.get());
    // The interface pointer cannot tell when its object is gone, so a reference to the component
    // is kept beside it.
    if (auto* c = dynamic_cast<engine::Component*>(fallable))
      fallingObjects_.push_back({c->ref(), fallable});
  }
  for (auto& m : fallingObjects_) m.fallable->InitPositionIfFallable(fallingHeight);
}

void ObjectsFallingTriggerer::onTriggerEnter(engine::Collider& other) {
  if (!IsHeroBody(other)) return;
  auto& random = engine::Engine::get().random();
  const size_t n = fallingObjects_.size();
  for (size_t i = 0; i < n; ++i) {
    auto& m = fallingObjects_[i];
    if (!m.owner) continue;  // gone since the start
    // The even spread stops one share short of the maximum: four objects over 0 to 4 get 0, 1, 2
    // and 3.
    const float t = randomFalling ? random.range(minRandFallingTime, maxRandFallingTime)
                                  : minRandFallingTime + (maxRandFallingTime - minRandFallingTime) *
                                                             float(i) / float(n);
    m.fallable->StartFallingDown(t);
  }
}
