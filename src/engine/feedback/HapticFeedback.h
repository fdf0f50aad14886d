/*
 * Describes an element that does its work in play() alone: duration() stays at the base's 0, so an
 * ordered sequence does not wait for the haptics.
 */
#pragma once
#include <string>

#include "engine/feedback/FeedbackElement.h"

namespace engine::feedback {

// {"kind": "Haptic", "preset": "LightImpact"}
class HapticFeedback : public FeedbackElement {
 public:
  std::string preset;
  void reflect(FieldIO& io) override;
  void play(FeedbackContext& ctx) override;
};

}  // namespace engine::feedback
