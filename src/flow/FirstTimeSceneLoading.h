#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "messaging/GameEvent.h"

// In "Home": asks for the first level of the run (the load-scene request) at its start step.
class FirstTimeSceneLoading : public engine::Component {
 public:
  std::shared_ptr<GameEvent> onSceneLoading;

  void reflect(engine::FieldIO& io) override;
  void start() override;
};
