#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "messaging/GameEvent.h"

class EndgameHandler;

// The two trigger points of the endgame area: the braking point and the boss area's entrance.
// They act only while the hero runs (in game, running mode).
class EndgameTriggerer : public engine::Component {
 public:
  bool isBossAreaTriggerer = false;
  bool isBrakingTriggerer = false;
  std::shared_ptr<GameEvent> _OnEndgameTriggered;

  void reflect(engine::FieldIO& io) override;
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<EndgameHandler> endgameHandler;  // the parent's, looked up at the first frame
};
