#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The princess of the princess finale: her animation is on her first child.
class Princess : public engine::Component {
 public:
  engine::animation::Animator* SelfAnimator();
  void OnStartMoving();
  void OnStoppedMoving();
};

// The princess's jail. Its cinematic (doors opening) and the soundtrack come with the endgame work.
class EndgameJail : public engine::Component {
 public:
  engine::Ref<Princess> princessController;
  void reflect(engine::FieldIO& io) override {
    engine::field(io, "princessController", princessController);
  }
  void StartScenario() { scenarioStarted_ = true; }
  bool ScenarioStarted() const { return scenarioStarted_; }

 private:
  bool scenarioStarted_ = false;
};

// The dead boss's shell, kicked along the track in the boss-shell finale. Its flight, steering
// and crash come with the endgame work.
class BossShell : public engine::Component {
 public:
  void OnBeingKicked() { kicked_ = true; }
  bool IsKicked() const { return kicked_; }

 private:
  bool kicked_ = false;
};
