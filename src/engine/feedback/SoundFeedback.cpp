/*
 * Plays a named sound at its own volume through the sound player registered at that moment.
 * duration() stays at the base's 0, so an ordered sequence moves on without waiting for the sound.
 */
#include "engine/feedback/SoundFeedback.h"

#include "engine/feedback/FeedbackServices.h"

namespace engine::feedback {

void SoundFeedback::reflect(FieldIO& io) {
  FeedbackElement::reflect(io);
  field(io, "sound", sound);
  field(io, "volume", volume);
}

void SoundFeedback::play(FeedbackContext&) {
  // No sound named means nothing to play, so a missing player is not reported.
  if (sound.empty()) return;
  if (auto s = FeedbackServices::soundPlayer()) {
    s->playOneShot(sound, volume);
    return;
  }
  FeedbackServices::reportMissing(
      FeedbackServices::Kind::SoundPlayer,
      "feedback: no sound player is registered; feedback sounds do nothing");
}

}  // namespace engine::feedback
