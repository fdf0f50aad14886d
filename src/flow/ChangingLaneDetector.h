#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "messaging/GameEvent.h"

// Raises the changing-lane channel when the player drags a finger sideways by at least
// minDragFraction of the window's width (once per finger going down). The tutorial area and
// the steering hint hear it.
//   {"type": "ChangingLaneDetector", "onChangingLane": {"asset": "Changing lane"}}
class ChangingLaneDetector : public engine::Component {
 public:
  std::shared_ptr<GameEvent> onChangingLane;
  float minDragFraction = 0.04f;

  void reflect(engine::FieldIO& io) override;
  void update() override;

 private:
  int raisedFinger_ = -1;  // the finger whose press has raised the channel already
};
