#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "track/Triggerables.h"

namespace engine {
class Collider;
}

// A pick-up's volume: the hero's attraction volume makes the pick-up fly to him; his body or the
// flying boss shell collects it. The interface is looked up once, when the level starts.
class CollectibleTriggerer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> collectibleController;

  ICollectibleTriggerable* CollectibleTriggerable() const;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::Component> collectible_;  // the component implementing the interface
};
