/*
 * Sends a preset name to the haptics service registered at the moment of playing, and reports the
 * lack of one instead of failing.
 */
#include "engine/feedback/HapticFeedback.h"

#include "engine/feedback/FeedbackServices.h"

namespace engine::feedback {

void HapticFeedback::reflect(FieldIO& io) {
  FeedbackElement::reflect(io);
  field(io, "preset", preset);
}

void HapticFeedback::play(FeedbackContext&) {
  // With no preset there is nothing to ask of the service, so its absence is not reported either.
  if (preset.empty()) return;
  if (auto h = FeedbackServices::haptics()) {
    h->play(preset);
    return;
  }
  FeedbackServices::reportMissing(
      FeedbackServices::Kind::Haptics,
      "feedback: no haptics service is registered; haptic feedbacks do nothing");
}

}  // namespace engine::feedback
