#pragma once
#include "engine/core/GameObject.h"

// An enemy standing on the track, as the hero's striker sees it: the track's
// OnWayEnemyController, on the parent of the enemy's body collider (the hero module sits below
// the track, so it names the enemy through this interface).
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
