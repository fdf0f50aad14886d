#pragma once
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics_scene/Rigidbody.h"

// The bodies of a boss model's ragdoll: held kinematic from the model's first frame; an
// animation event ("OnDyingAsRagdoll") lets them fall.
class BossInfo : public engine::Component, public engine::animation::AnimationEventHandlers {
 public:
  std::vector<engine::Ref<engine::Rigidbody>> ragdollRb;

  void reflect(engine::FieldIO& io) override { engine::field(io, "ragdollRb", ragdollRb); }
  void awake() override;
  void start() override;

  void OnDyingAsRagdoll();
};
