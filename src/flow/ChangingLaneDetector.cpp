/*
 * Raises an event each time a finger has moved far enough sideways, measured against the screen
 * width and tracked per finger between updates.
 */
#include "flow/ChangingLaneDetector.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiContext.h"

void ChangingLaneDetector::reflect(engine::FieldIO& io) {
  engine::field(io, "onChangingLane", onChangingLane);
  engine::field(io, "minDragFraction", minDragFraction);
}

ChangingLaneDetector::Finger& ChangingLaneDetector::finger(int id, float x) {
  // Slot 0 is the fallback when no slot has this id or is free.
  Finger* free = &fingers_[0];
  for (auto& f : fingers_) {
    if (f.id == id) return f;
    if (f.id == -1) free = &f;
  }
  *free = Finger{id, x};  // a new finger (or, past ten, the oldest slot is taken over)
  return *free;
}

void ChangingLaneDetector::update() {
  auto& e = engine::Engine::get();
  auto* input = e.findService<engine::input::Input>();
  if (!input || !onChangingLane) return;
  const float width = engine::ui::UiContext::of(e).screenSize().x;
  using engine::input::TouchPhase;
  for (const auto& t : input->touches()) {
    Finger& f = finger(t.fingerId, t.startPosition.x);
    // A slot may still hold this id from an earlier touch, so a new touch resets its start.
    if (t.phase == TouchPhase::Began) f.fromX = t.startPosition.x;
    const bool lifted = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (std::abs(t.position.x - f.fromX) >= minDragFraction * width) {
      // Measuring restarts here: at width 1000 and fraction 0.1, going from 0 to 110 to 220 raises
      // twice, but one jump to 250 raises once.
      f.fromX = t.position.x;
      onChangingLane->Raise();
    }
    if (lifted) f.id = -1;
  }
}
