/*
 * Plays a haptic preset when a feedback sequence reaches this element.
 */
#include "audio/VibrateFeedBack.h"

#include "audio/SoundManager.h"
#include "engine/feedback/FeedbackServices.h"

void VibrateFeedBack::reflect(engine::FieldIO& io) {
  FeedbackElement::reflect(io);
  engine::field(io, "hapticType", hapticType);
}

void VibrateFeedBack::play(engine::feedback::FeedbackContext&) {
  auto* sound = SoundManager::instance();
  // Without a sound manager there is no vibration switch to consult, so the element stays silent,
  // as it does when no haptics service is set.
  if (!sound || sound->vibration != 1) return;
  if (auto haptics = engine::feedback::FeedbackServices::haptics())
    haptics->play(engine::feedback::hapticTypeName(hapticType));
}
