#pragma once

#include "engine/physics/detail/BodyRecord.h"

#include <btBulletCollisionCommon.h>

namespace engine::physics::detail {

// Broadphase filter: keeps the pair cache free of pairs that can never touch (layers,
// static-static), so they cost nothing in the narrowphase.
class PairFilter final : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                               btBroadphaseProxy* proxy1) const override {
    const auto* a = recordOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const auto* b = recordOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    return canTouch(*a, *b);
  }
};

}  // namespace engine::physics::detail
