#pragma once
#include "engine/core/GameObject.h"

// An enemy standing on the track, as the hero's striker sees it. Implemented by the enemy's
// controller; found from the collider the hero touched (on its object or a parent).
class IOnWayEnemy {
 public:
  virtual ~IOnWayEnemy() = default;
  virtual int Attack() const = 0;
  virtual bool IsDead() const = 0;
  // The fight starts: the hero's attack before the fight, or -1000 in chaos form.
  virtual void OnTouchedPlayer(int _playerOriginAtk) = 0;
};

// The enemy a touched collider belongs to, or none.
IOnWayEnemy* FindOnWayEnemy(engine::GameObject& colliderObject);
