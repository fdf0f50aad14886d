/*
 * Releases the ragdoll's bodies to the physics when the model's animation event arrives, skipping
 * references that are empty.
 */
#include "endgame/BossInfo.h"

void BossInfo::awake() {
  on("OnDyingAsRagdoll",
     [this](const engine::animation::AnimationEventArg&) { OnDyingAsRagdoll(); });
}

void BossInfo::start() {
  for (auto& rb : ragdollRb)
    if (auto* b = rb.get()) b->isKinematic = true;
}

void BossInfo::OnDyingAsRagdoll() {
  for (auto& rb : ragdollRb)
    if (auto* b = rb.get()) b->isKinematic = false;
}
