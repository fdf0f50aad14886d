/*
 * Climbs from the collider's own object through its parents and returns the first undestroyed
 * component that implements IOnWayEnemy.
 */
#include "player/IOnWayEnemy.h"

#include "engine/core/Component.h"

IOnWayEnemy* FindOnWayEnemy(engine::GameObject& colliderObject) {
  for (engine::Transform* t = &colliderObject.transform(); t; t = t->parent()) {
    for (auto& c : t->gameObject().components())
      if (auto* e = dynamic_cast<IOnWayEnemy*>(c.get()); e && !c->isDestroyed()) return e;
  }
  return nullptr;
}
