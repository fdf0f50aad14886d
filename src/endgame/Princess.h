#pragma once
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The princess of the princess finale. Her animation controller is on her first child (her
// model), whose winning animation gives hearts (PrincessEventTriggerer).
class Princess : public engine::Component {
 public:
  engine::Ref<engine::GameObject> winningFX;

  // The animation controller of her first child.
  engine::animation::Animator* SelfAnimator();

  void reflect(engine::FieldIO& io) override;
  void start() override { SelfAnimator(); }

  void OnStartMoving();
  void OnStoppedMoving();
  // Her winning animation's event: hearts fly (the heart sound plays the first time only).
  void OnGivingHearts();

 private:
  engine::Ref<engine::animation::Animator> selfAnimator_;
  bool playedGivingHeartsSound = false;
};

// On the princess's model: takes its animation events for the Princess on the parent object.
class PrincessEventTriggerer : public engine::Component,
                               public engine::animation::AnimationEventHandlers {
 public:
  void awake() override;
  void start() override { princess(); }
  void OnGivingHearts();

 private:
  Princess* princess();
  engine::Ref<Princess> princessController;
};
