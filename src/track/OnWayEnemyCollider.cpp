/*
 * Caches the collider on its own object in awake and the controller on its parent in start; a
 * getter returns null until then, or if nothing was found.
 */
#include "track/OnWayEnemyCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "track/OnWayEnemyController.h"

OnWayEnemyController* OnWayEnemyCollider::ONWayEnemyController() const { return controller_.get(); }

void OnWayEnemyCollider::awake() {
  if (auto* c = getComponent<engine::Collider>()) selfCollider_ = c->ref<engine::Collider>();
}

void OnWayEnemyCollider::start() {
  if (auto* parent = transform().parent())
    if (auto* e = parent->gameObject().getComponent<OnWayEnemyController>())
      controller_ = e->ref<OnWayEnemyController>();
}

// Undoes the switch-off done by the controller's OnTouchedPlayer, so the enemy can be touched
// again.
void OnWayEnemyCollider::OnPlayerRevived() {
  if (auto* c = selfCollider_.get()) c->setEnabled(true);
}
