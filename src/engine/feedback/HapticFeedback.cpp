#include "engine/feedback/HapticFeedback.h"

#include <spdlog/spdlog.h>

#include "engine/feedback/FeedbackServices.h"

namespace engine::feedback {

void HapticFeedback::reflect(FieldIO& io) {
  FeedbackElement::reflect(io);
  field(io, "preset", preset);
}

void HapticFeedback::play(FeedbackContext&) {
  if (preset.empty()) return;
  if (auto h = FeedbackServices::haptics()) {
    h->play(preset);
    return;
  }
  static bool reported = false;
  if (!reported)
    spdlog::warn("feedback: no haptics service is registered; haptic feedbacks do nothing");
  reported = true;
}

}  // namespace engine::feedback
