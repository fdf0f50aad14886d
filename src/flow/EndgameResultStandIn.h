#pragma once
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Reflect.h"

// Stands where the boss fight and its finales will stand, until they are in the game: once the
// level's state machine enters the fight, the fight is won after `fightSeconds` and the finale
// pays `goldMultiplier` after `finaleSeconds` more (game seconds), so a played level ends and
// the next one follows. It is one object in the level template; the one place to remove once
// the fight reports its own result.
//   {"type": "EndgameResultStandIn", "fightSeconds": 2, "finaleSeconds": 1}
class EndgameResultStandIn : public engine::Component {
 public:
  float fightSeconds = 2.f;
  float finaleSeconds = 1.f;
  float goldMultiplier = 1.f;

  void reflect(engine::FieldIO& io) override;
  void update() override;

 private:
  engine::Coroutine WinTheFight();
  bool started_ = false;
};
