#include "flow/ChangingLaneDetector.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiContext.h"

void ChangingLaneDetector::reflect(engine::FieldIO& io) {
  engine::field(io, "onChangingLane", onChangingLane);
  engine::field(io, "minDragFraction", minDragFraction);
}

void ChangingLaneDetector::update() {
  auto& e = engine::Engine::get();
  auto* input = e.findService<engine::input::Input>();
  if (!input || !onChangingLane) return;
  const float width = engine::ui::UiContext::of(e).screenSize().x;
  for (const auto& t : input->touches()) {
    if (t.phase == engine::input::TouchPhase::Began && t.fingerId == raisedFinger_)
      raisedFinger_ = -1;  // a new press of that finger
    if (t.fingerId == raisedFinger_) continue;
    if (std::abs(t.position.x - t.startPosition.x) < minDragFraction * width) continue;
    raisedFinger_ = t.fingerId;
    onChangingLane->Raise();
  }
}
