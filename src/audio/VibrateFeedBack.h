#pragma once
#include "engine/feedback/FeedbackElement.h"
#include "engine/feedback/Haptics.h"

// A feedback element that plays a haptic preset, only while the player has vibration on:
// {"kind": "VibrateFeedBack", "hapticType": "MediumImpact"}
class VibrateFeedBack : public engine::feedback::FeedbackElement {
 public:
  engine::feedback::HapticType hapticType = engine::feedback::HapticType::LightImpact;
  void reflect(engine::FieldIO& io) override;
  void play(engine::feedback::FeedbackContext& ctx) override;
};
