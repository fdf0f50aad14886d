#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"
#include "messaging/GameEvent.h"
#include "messaging/Variable.h"

// A slow-motion stretch on an early track that invites the player to drag: once the hero enters
// its trigger, the game runs at timeScale for affectDuration seconds of game time (so
// affectDuration / timeScale real seconds) and the tutorial hint shows. The hint stays until the
// player tries to change lane (or the hero dies); then time runs normally again and the area
// switches itself off.
class TutorialArea : public engine::Component {
 public:
  float timeScale = 0.2f;
  float affectDuration = 1.f;  // game seconds
  bool isWorking = false;
  std::shared_ptr<GameEvent> onTryingToChangeLaneGameEvent;
  std::shared_ptr<BoolVariable> showingTutUI;

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
  void update() override;

  // The hero entered the trigger.
  void StartTutorial();
  void ReturnToNormalState();
  float UnscaledDuration() const { return timeScale > 0.f ? affectDuration / timeScale : 0.f; }

 private:
  engine::Coroutine SlowMotion();
};
