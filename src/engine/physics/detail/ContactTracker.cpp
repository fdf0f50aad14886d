/*
 * Finds contact changes by comparing two lists sorted by pair key: the pairs touching now,
 * gathered from Bullet's manifolds, and those remembered from the previous update. The new list
 * then replaces the remembered one. Between updates, bodyLeaving drops a body's pairs from the
 * remembered list, so the next update cannot report their exits again. Pairs hold slots, not ids,
 * so bodyLeaving has to run while the slot's record still describes the leaving body.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/physics/detail/BulletConvert.h"

#include <btBulletCollisionCommon.h>
#include <algorithm>

namespace engine::physics::detail {
namespace {

// Same key for either argument order: slots 7 and 3 both ways give 3 << 32 | 7. The widening to 64
// bits comes first because shifting a 32-bit value by 32 is undefined.
std::uint64_t pairKey(std::uint32_t x, std::uint32_t y) {
  const auto lo = std::min(x, y);
  const auto hi = std::max(x, y);
  return (std::uint64_t{lo} << 32) | hi;
}

// Equal keys are not enough: if slot 7 becomes a trigger while touching slot 3, the pair changes
// from collision (3, 7) to trigger (7, 3), and update reports a collision exit and a trigger
// enter.
bool samePair(const auto& p, const auto& q) {
  return p.a == q.a && p.b == q.b && p.trigger == q.trigger;
}

}  // namespace

void ContactTracker::collect(btDispatcher& dispatcher) {
  candidates_.clear();
  const int manifoldCount = dispatcher.getNumManifolds();
  for (int i = 0; i < manifoldCount; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int pointCount = manifold->getNumContacts();
    if (pointCount == 0) continue;
    const BodyRecord* r0 = recordOf(manifold->getBody0());
    const BodyRecord* r1 = recordOf(manifold->getBody1());
    if (!r0 || !r1 || r0 == r1) continue;

    const bool trigger = r0->trigger || r1->trigger;
    // Broadphase pairs and cached points are conservative: a trigger needs real overlap;
    // a collision counts from the moment the solver keeps a contact (within its threshold).
    const btScalar limit = trigger ? btScalar(0) : manifold->getContactBreakingThreshold();

    Candidate cand;
    const BodyRecord* a = r0;
    const BodyRecord* b = r1;
    if (trigger) {
      // The trigger goes first; between two triggers the lower slot does. Roles never depend on
      // Bullet's body order, so manifolds of one pair agree on a, b and normal direction when
      // merged.
      if (!r0->trigger || (r1->trigger && r1->index < r0->index)) std::swap(a, b);
    } else if (r1->index < r0->index) {
      std::swap(a, b);
    }
    cand.pair = {pairKey(a->index, b->index), a->index, b->index, trigger, a->trigger, b->trigger};
    const bool aIsBody0 = a == r0;

    bool touching = false;
    for (int p = 0; p < pointCount; ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > limit) continue;
      touching = true;
      // One point within the limit settles a trigger pair, and its points are not stored.
      // Collision points beyond the array's capacity are dropped.
      if (trigger || cand.contactCount >= cand.contacts.size()) continue;
      ContactPoint& cp = cand.contacts[cand.contactCount++];
      // Bullet's normal points from body1 to body0.
      const btVector3 normal = aIsBody0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
      cp.position =
          toGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5));
      // After the flip the normal points from b to a, whichever of them Bullet holds as body0.
      cp.normal = toGlm(normal);
      cp.separation = point.getDistance();
    }
    if (touching) candidates_.push_back(cand);
  }

  std::sort(candidates_.begin(), candidates_.end(),
            [](const Candidate& x, const Candidate& y) { return x.pair.key < y.pair.key; });
  // A pair may own several manifolds (compound shapes): merge them.
  std::size_t kept = 0;
  // Compacts in place: keys 5, 5, 9 end as 5, 9 with kept = 2. Equal keys must be adjacent, hence
  // the sort.
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    if (kept > 0 && candidates_[kept - 1].pair.key == candidates_[i].pair.key) {
      Candidate& into = candidates_[kept - 1];
      for (std::uint8_t c = 0;
           c < candidates_[i].contactCount && into.contactCount < into.contacts.size(); ++c)
        into.contacts[into.contactCount++] = candidates_[i].contacts[c];
    } else {
      candidates_[kept++] = candidates_[i];
    }
  }
  candidates_.resize(kept);
}

void ContactTracker::update(btDispatcher& dispatcher, std::vector<PhysicsEvent>& out) {
  collect(dispatcher);

  // Exits first, so moving from one zone into the next reads "leave old, enter new".
  auto cur = candidates_.begin();
  // Both lists ascend by key, so cur only moves forward and one pass suffices.
  for (const Pair& old : touching_) {
    while (cur != candidates_.end() && cur->pair.key < old.key) ++cur;
    const bool stays =
        cur != candidates_.end() && cur->pair.key == old.key && samePair(cur->pair, old);
    if (!stays)
      out.push_back(
          makeEvent(old.trigger ? PhysicsEventType::TriggerExit : PhysicsEventType::CollisionExit,
                    old.a, old.b));
  }
  auto prev = touching_.begin();
  for (const Candidate& c : candidates_) {
    while (prev != touching_.end() && prev->key < c.pair.key) ++prev;
    const bool existed =
        prev != touching_.end() && prev->key == c.pair.key && samePair(*prev, c.pair);
    // A lasting contact produces no event.
    if (existed) continue;
    PhysicsEvent ev = makeEvent(
        c.pair.trigger ? PhysicsEventType::TriggerEnter : PhysicsEventType::CollisionEnter,
        c.pair.a, c.pair.b);
    if (!c.pair.trigger) {
      ev.contacts = c.contacts;
      ev.contactCount = c.contactCount;
    }
    out.push_back(ev);
  }

  // Replacing even unchanged pairs refreshes bTrigger, which samePair ignores but bodyLeaving
  // reads.
  touching_.clear();
  for (const Candidate& c : candidates_) touching_.push_back(c.pair);
}

// Erasing keeps the remaining pairs in key order, as update needs. If trigger 3 holds plain body
// 7, removing 7 reports exit (3, 7), while removing 3 reports nothing.
void ContactTracker::bodyLeaving(std::uint32_t slot, std::vector<PhysicsEvent>& out) {
  std::erase_if(touching_, [&](const Pair& p) {
    if (p.a != slot && p.b != slot) return false;
    if (!p.trigger) {
      out.push_back(makeEvent(PhysicsEventType::CollisionExit, p.a, p.b));
    } else if (p.b == slot) {
      out.push_back(makeEvent(PhysicsEventType::TriggerExit, p.a, p.b));
    } else if (p.bTrigger) {
      // The leaving trigger held another trigger: that one still sees it go.
      out.push_back(makeEvent(PhysicsEventType::TriggerExit, p.b, p.a));
    }
    return true;
  });
}

// Ids and user values are read from the records at call time, so a pair must not outlive its
// bodies: a reused slot would put the newcomer's id in the exit.
PhysicsEvent ContactTracker::makeEvent(PhysicsEventType type, std::uint32_t a,
                                       std::uint32_t b) const {
  PhysicsEvent ev;
  ev.type = type;
  const BodyRecord& ra = *records_[a];
  const BodyRecord& rb = *records_[b];
  ev.a = ra.id();
  ev.b = rb.id();
  ev.userA = ra.userValue;
  ev.userB = rb.userValue;
  return ev;
}

}  // namespace engine::physics::detail
