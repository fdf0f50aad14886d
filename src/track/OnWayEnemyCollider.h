#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics_scene/Collider.h"

class OnWayEnemyController;

// The enemy's body volume (tagged "On Way Enemy"), on a child of the enemy: the hero's hit box
// finds the enemy through it. It is switched off while a fight runs and on again after a revive.
class OnWayEnemyCollider : public engine::Component {
 public:
  engine::Collider* SelfCollider() const { return selfCollider_.get(); }
  OnWayEnemyController* ONWayEnemyController() const;

  void awake() override;
  void start() override;

  void OnPlayerRevived();

 private:
  engine::Ref<engine::Collider> selfCollider_;
  engine::Ref<OnWayEnemyController> controller_;
};
