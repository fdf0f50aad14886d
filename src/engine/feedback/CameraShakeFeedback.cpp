/*
 * Exposes a camera shake's settings as content fields and, on play, hands them to the registered
 * camera shaker; with none registered, the shake is skipped and reported as a missing service.
 */
#include "engine/feedback/CameraShakeFeedback.h"

#include "engine/feedback/FeedbackServices.h"

namespace engine::feedback {

void CameraShakeFeedback::reflect(FieldIO& io) {
  FeedbackElement::reflect(io);
  field(io, "camera", shake.camera);
  field(io, "intensity", shake.intensity);
  field(io, "frequency", shake.frequency);
  field(io, "duration", shake.duration);
}

void CameraShakeFeedback::play(FeedbackContext&) {
  if (auto s = FeedbackServices::cameraShaker()) {
    s->shake(shake);
    return;
  }
  FeedbackServices::reportMissing(
      FeedbackServices::Kind::CameraShaker,
      "feedback: no camera shaker is registered; camera shakes do nothing");
}

}  // namespace engine::feedback
