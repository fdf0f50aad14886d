#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics_scene/BoxCollider.h"

// The trigger on the hero's front: an enemy standing on the way that enters it starts a fight.
class OnWayHitBox : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
};

// A wider trigger that matters in chaos form only: every enemy entering it is struck at once.
class OnWayEnemyDetector : public engine::Component {
 public:
  engine::Ref<engine::BoxCollider> StrikingBoxCollider;
  void reflect(engine::FieldIO& io) override;
  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;
};
