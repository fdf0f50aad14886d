/*
 * Two trigger handlers report enemies met on the way to the hero's striker, which they reach
 * through PlayerController::Instance. Both first drop colliders without the enemy tag. One then
 * hands over the enemy with the collider's position, while the other only signals the striker, and
 * only in chaos form.
 */
#include "player/OnWayHitBox.h"

#include "core/Utilities.h"
#include "engine/core/Reflect.h"
#include "player/IOnWayEnemy.h"
#include "player/PlayerController.h"
#include "player/PlayerStriker.h"

void OnWayHitBox::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(Utilities::ON_WAY_ENEMY_TAG)) return;
  auto* pc = PlayerController::Instance();
  auto* striker = pc ? pc->PlayerStriker() : nullptr;
  auto* enemy = FindOnWayEnemy(other.gameObject());
  // An enemy already dead, or a tagged collider with no enemy on it or above it, starts no fight.
  if (!striker || !enemy || enemy->IsDead()) return;
  striker->OnHitBoxCollided(*enemy, other.transform().position());
}

void OnWayEnemyDetector::reflect(engine::FieldIO& io) {
  engine::field(io, "StrikingBoxCollider", StrikingBoxCollider);
}

void OnWayEnemyDetector::awake() {
  if (!StrikingBoxCollider) {
    if (auto* box = getComponent<engine::BoxCollider>())
      StrikingBoxCollider = box->ref<engine::BoxCollider>();
  }
}

void OnWayEnemyDetector::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag(Utilities::ON_WAY_ENEMY_TAG)) return;
  auto* pc = PlayerController::Instance();
  if (!pc || !pc->IsInChaosForm()) return;
  if (auto* striker = pc->PlayerStriker()) striker->OnDetectedEnemyInChaosForm();
}
