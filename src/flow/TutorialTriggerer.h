#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TutorialArea;

// The trigger volume of a tutorial area (a collider beside it): the first collider tagged
// "Player" to enter switches the trigger off and starts the area. The area is found in the
// parents at creation.
class TutorialTriggerer : public engine::Component {
 public:
  engine::Ref<TutorialArea> tutorialArea;

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;
};
