#pragma once
#include <string>

#include "engine/feedback/FeedbackElement.h"

namespace engine::feedback {

// {"kind": "Sound", "sound": "slash", "volume": 1}
class SoundFeedback : public FeedbackElement {
 public:
  std::string sound;
  float volume = 1.f;
  void reflect(FieldIO& io) override;
  void play(FeedbackContext& ctx) override;
};

}  // namespace engine::feedback
