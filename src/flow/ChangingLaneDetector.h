#pragma once
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "messaging/GameEvent.h"

// Raises the changing-lane channel when the player drags a finger sideways by at least
// minDragFraction of the window's width, and again each time a held finger goes on by as much
// from where it last raised it (a player who keeps the finger down while steering still ends a
// tutorial that starts later). The tutorial area and the steering hint hear it.
//   {"type": "ChangingLaneDetector", "onChangingLane": {"asset": "Changing lane"}}
class ChangingLaneDetector : public engine::Component {
 public:
  std::shared_ptr<GameEvent> onChangingLane;
  float minDragFraction = 0.04f;

  void reflect(engine::FieldIO& io) override;
  void update() override;

 private:
  // Where each finger down was when it last raised the channel (or went down).
  struct Finger {
    int id = -1;
    float fromX = 0.f;
  };
  std::array<Finger, 10> fingers_{};
  Finger& finger(int id, float x);
};
