#include "engine/feedback/SoundFeedback.h"

#include <spdlog/spdlog.h>

#include "engine/feedback/FeedbackServices.h"

namespace engine::feedback {

void SoundFeedback::reflect(FieldIO& io) {
  FeedbackElement::reflect(io);
  field(io, "sound", sound);
  field(io, "volume", volume);
}

void SoundFeedback::play(FeedbackContext&) {
  if (sound.empty()) return;
  if (auto s = FeedbackServices::soundPlayer()) {
    s->playOneShot(sound, volume);
    return;
  }
  static bool reported = false;
  if (!reported)
    spdlog::warn("feedback: no sound player is registered; feedback sounds do nothing");
  reported = true;
}

}  // namespace engine::feedback
