/*
 * Links a trigger volume to the tutorial area above it in the hierarchy and starts that area when
 * the player enters.
 */
#include "flow/TutorialTriggerer.h"

#include "core/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics_scene/Collider.h"
#include "flow/TutorialArea.h"

void TutorialTriggerer::awake() {
  // The search begins at the parent, and the nearest area wins.
  for (auto* t = transform().parent(); t; t = t->parent())
    if (auto* area = t->gameObject().getComponent<TutorialArea>()) {
      tutorialArea = area->ref<TutorialArea>();
      return;
    }
}

void TutorialTriggerer::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(Utilities::PLAYER_TAG)) return;
  // Off before the area starts, so this volume does not start it twice.
  gameObject().setActive(false);
  if (auto* area = tutorialArea.get()) area->StartTutorial();
}
