#include "track/PitController.h"

#include "core/Utilities.h"
#include "engine/physics_scene/Collider.h"
#include "player/PlayerController.h"

void PitController::OnPlayerCollided() {
  if (auto* pc = PlayerController::Instance()) pc->TakeFatalDamage(dyingType);
}

void PitTriggerer::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(Utilities::PLAYER_TAG)) return;
  if (auto* pit = pitController.get()) pit->OnPlayerCollided();
}
