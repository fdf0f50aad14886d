#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "track/Triggerables.h"

namespace engine {
class Collider;
}

// Lifts a group of objects out of sight when the level starts and drops them in front of the
// hero each time he enters its volume: one after another between minRandFallingTime and
// maxRandFallingTime (member i of n after min + (max - min) * i / n), or each after a random time
// in that range. Objects that cannot fall are left out at the start.
class ObjectsFallingTriggerer : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> fallableObjects;
  bool randomFalling = false;
  float minRandFallingTime = 1.f;
  float maxRandFallingTime = 2.f;
  float fallingHeight = 10.f;

  size_t FallingObjectCount() const { return fallingObjects_.size(); }

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  // A member and the component behind it (whose death empties the entry).
  struct Member {
    engine::Ref<engine::Component> owner;
    IBeAbleToFall* fallable = nullptr;
  };
  std::vector<Member> fallingObjects_;
};
