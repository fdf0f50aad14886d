/*
 * Holds the hero's feedback references as named slots filled through reflection, and plays
 * whichever slot a caller hands to one static helper.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/feedback/FeedbackPlayer.h"

// The hero's feedback sequences, each played by one call; a missing one is skipped.
class PlayerFeedbacks : public engine::Component {
 public:
  using Feedback = engine::Ref<engine::feedback::FeedbackPlayer>;
  Feedback mushroomCollectedFeedback, contactInChaosFormFeedback, keyCollectedFeedback,
      normalHitFeedback, perfectHitFeedback, dyingFeedback, empoweringFeedback;

  // Static because the reference passed in is all it needs; no state of this component is read.
  static void Play(const Feedback& f) {
    if (auto* p = f.get()) p->playFeedbacks();
  }
  // A slot added above needs its own line here, or reflection doesn't reach it.
  void reflect(engine::FieldIO& io) override {
    engine::field(io, "mushroomCollectedFeedback", mushroomCollectedFeedback);
    engine::field(io, "contactInChaosFormFeedback", contactInChaosFormFeedback);
    engine::field(io, "keyCollectedFeedback", keyCollectedFeedback);
    engine::field(io, "normalHitFeedback", normalHitFeedback);
    engine::field(io, "perfectHitFeedback", perfectHitFeedback);
    engine::field(io, "dyingFeedback", dyingFeedback);
    engine::field(io, "empoweringFeedback", empoweringFeedback);
  }
};
