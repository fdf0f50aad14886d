/*
 * Carries one camera shake request as a feedback element and reports the request's own duration,
 * so an in-order sequence waits out the shake before its next element.
 */
#pragma once
#include "engine/feedback/CameraShaker.h"
#include "engine/feedback/FeedbackElement.h"

namespace engine::feedback {

// {"kind": "CameraShake", "camera": "", "intensity": 5, "frequency": 5, "duration": 0.3}
class CameraShakeFeedback : public FeedbackElement {
 public:
  CameraShake shake;
  void reflect(FieldIO& io) override;
  float duration() const override { return shake.duration; }
  void play(FeedbackContext& ctx) override;
};

}  // namespace engine::feedback
