#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/detail/BodyRecord.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PairFilter.h"
#include "engine/physics/detail/ShapeBuilder.h"

#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace engine::physics {

using detail::BodyRecord;
using detail::isFinite;
using detail::recordOf;
using detail::toBt;
using detail::toGlm;

namespace {

constexpr float kMinMass = 1e-3f;
// How far ahead a moving body's broadphase box reaches, in half sizes of the body.
constexpr float kBroadphasePrediction = 0.5f;

float sanitizeMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0.0f) return 1.0f;
  return std::max(mass, kMinMass);
}

glm::quat sanitizeRotation(const glm::quat& q) {
  if (!isFinite(q)) return glm::quat{1, 0, 0, 0};
  const float len = glm::length(q);
  if (len < 1e-6f) return glm::quat{1, 0, 0, 0};
  return q / len;
}

bool queryAccepts(const BodyRecord* rec, std::uint32_t layerMask, bool includeTriggers) {
  return rec && rec->alive && rec->enabled && !rec->dormant &&
         detail::layerInMask(rec->layer, layerMask) && (includeTriggers || !rec->trigger);
}

struct RawRayHit {
  const BodyRecord* record;
  btScalar fraction;
  btVector3 normal;
};

class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(std::vector<RawRayHit>& hits, std::uint32_t layerMask, bool includeTriggers)
      : hits_(hits), layerMask_(layerMask), includeTriggers_(includeTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return queryAccepts(recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)),
                        layerMask_, includeTriggers_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    const btCollisionObject* object = result.m_collisionObject;
    const btVector3 normal = normalInWorldSpace
                                 ? result.m_hitNormalLocal
                                 : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    hits_.push_back({recordOf(object), result.m_hitFraction, normal});
    m_collisionObject = object;
    return m_closestHitFraction;  // unchanged: keep collecting every hit along the ray
  }

 private:
  std::vector<RawRayHit>& hits_;
  std::uint32_t layerMask_;
  bool includeTriggers_;
};

class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& probe, std::vector<OverlapHit>& hits,
                   std::uint32_t layerMask, bool includeTriggers)
      : probe_(probe), hits_(hits), layerMask_(layerMask), includeTriggers_(includeTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return queryAccepts(recordOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)),
                        layerMask_, includeTriggers_);
  }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (point.getDistance() > 0) return 0;
    const btCollisionObject* other =
        w0->getCollisionObject() == &probe_ ? w1->getCollisionObject() : w0->getCollisionObject();
    if (const BodyRecord* rec = recordOf(other)) hits_.push_back({rec->id(), rec->userValue});
    return 0;
  }

 private:
  const btCollisionObject& probe_;
  std::vector<OverlapHit>& hits_;
  std::uint32_t layerMask_;
  bool includeTriggers_;
};

// Measures a trigger's overlaps afresh every step. Bullet keeps contact points from step to step
// and only drops one once it lies outside the shapes; for a body passing through a trigger the
// points of its way in stay "inside" all the way through, so the trigger would see it leave late.
//
// It also keeps dormant bodies out of every pair's narrowphase.
class TriggerDispatcher final : public btCollisionDispatcher {
 public:
  explicit TriggerDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&nearCallback);
  }

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    const BodyRecord* ra = recordOf(a);
    const BodyRecord* rb = recordOf(b);
    if ((ra && ra->dormant) || (rb && rb->dormant)) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }

 private:
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const BodyRecord* r0 = recordOf(o0);
    const BodyRecord* r1 = recordOf(o1);
    // Pairs that are not processed this step (both asleep) keep what they had.
    if (pair.m_algorithm && ((r0 && r0->trigger) || (r1 && r1->trigger)) &&
        dispatcher.needsCollision(o0, o1)) {
      auto& self = static_cast<TriggerDispatcher&>(dispatcher);
      self.manifolds_.resize(0);
      pair.m_algorithm->getAllContactManifolds(self.manifolds_);
      for (int i = 0; i < self.manifolds_.size(); ++i) self.manifolds_[i]->clearManifold();
    }
    defaultNearCallback(pair, dispatcher, info);
  }
  btManifoldArray manifolds_;
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  TriggerDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  detail::PairFilter pairFilter;
  std::vector<std::unique_ptr<BodyRecord>> records;
  std::vector<std::uint32_t> freeSlots;
  std::size_t liveCount = 0;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  detail::ContactTracker tracker{records};
  std::vector<PhysicsEvent> events;
  std::vector<std::uint32_t> awake;        // slots of non-simulated bodies kept awake
  std::vector<std::uint32_t> staleBounds;  // slots of bodies moved since their bounds were set
  btVector3 gravity{0, -9.81f, 0};
  mutable std::vector<RawRayHit> rayScratch;

  explicit Impl(const glm::vec3& g) {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    world->getPairCache()->setOverlapFilterCallback(&pairFilter);
    // Sleeping static bodies keep their bounding boxes; setPose refreshes them when moved.
    world->setForceUpdateAllAabbs(false);
    // A moving body's box in the broadphase tree reaches ahead along its motion, so a body
    // moving steadily is re-filed in the tree every few steps rather than nearly every step.
    broadphase.setVelocityPrediction(kBroadphasePrediction);
    setGravity(g);
  }

  ~Impl() {
    for (auto& rec : records)
      if (rec && rec->body && rec->body->isInWorld()) world->removeRigidBody(rec->body.get());
    world.reset();
  }

  void setGravity(const glm::vec3& g) {
    if (!isFinite(g)) {
      spdlog::warn("physics: refused non-finite gravity");
      return;
    }
    gravity = toBt(g);
    world->setGravity(gravity);  // skips bodies flagged to ignore world gravity
  }

  BodyRecord* find(BodyId id) const {
    if (id.isNull() || id.index >= records.size()) return nullptr;
    BodyRecord* rec = records[id.index].get();
    return rec->alive && rec->generation == id.generation ? rec : nullptr;
  }

  // Everything Bullet derives from kind, trigger, mass, gravity and freezing. The body must be
  // out of the world (addRigidBody reads these).
  void configure(BodyRecord& rec) {
    btRigidBody& body = *rec.body;
    const bool dynamic = rec.isDynamic();
    body.setMassProps(dynamic ? rec.mass : 0.0f, dynamic ? rec.localInertia() : btVector3(0, 0, 0));

    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Kinematic must not carry the static flag, or the world never derives its velocity.
    if (rec.kinematicInBullet())
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else if (!dynamic)
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();

    int bodyFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!dynamic || !rec.gravity) bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(bodyFlags);

    body.setAngularFactor(
        btVector3(rec.freeze.x ? 0 : 1, rec.freeze.y ? 0 : 1, rec.freeze.z ? 0 : 1));
    if (!dynamic) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
      body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    body.clearForces();
    // Simulated bodies never sleep (a handful per level); the others are woken while they move.
    body.forceActivationState(dynamic ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  }

  // Keeps a body that is not simulated awake for this step and the next (the next one lets a
  // kinematic body's derived velocity fall back to zero), so its pairs are looked at. Two
  // sleeping bodies are never compared: neither moved, so nothing between them changed.
  void wake(BodyRecord& rec) {
    if (rec.isDynamic() || !rec.body->isInWorld()) return;
    rec.touched = true;
    if (!rec.awake) {
      rec.awake = true;
      awake.push_back(rec.index);
    }
    rec.body->activate(true);
  }

  // After a step: bodies left untouched in it go back to sleep. (A slot stays listed while
  // its body is removed, and counts for the body that takes it next.)
  void settleAwake() {
    std::size_t kept = 0;
    for (std::uint32_t slot : awake) {
      BodyRecord& rec = *records[slot];
      if (!rec.alive || rec.isDynamic() || !rec.body->isInWorld()) {
        rec.awake = false;
        rec.touched = false;
        continue;
      }
      if (rec.touched) {
        rec.touched = false;
        awake[kept++] = slot;
        continue;
      }
      rec.awake = false;
      rec.body->forceActivationState(ISLAND_SLEEPING);
    }
    awake.resize(kept);
  }

  // Bounding boxes of bodies moved since the last step, for queries made before it (the step
  // itself refreshes every awake body's box).
  void refreshStaleBounds() {
    for (std::uint32_t slot : staleBounds) {
      BodyRecord& rec = *records[slot];
      if (!rec.boundsStale) continue;
      rec.boundsStale = false;
      if (rec.alive && rec.body && rec.body->isInWorld()) world->updateSingleAabb(rec.body.get());
    }
    staleBounds.clear();
  }

  // addRigidBody overwrites a body's gravity, so ours is set after it.
  void applyGravity(BodyRecord& rec) {
    rec.body->setGravity(rec.isDynamic() && rec.gravity ? gravity : btVector3(0, 0, 0));
  }

  void insert(BodyRecord& rec) {
    // A kinematic body starts from where it is, not from a move left over from before.
    if (rec.kind == BodyKind::Kinematic)
      rec.body->setInterpolationWorldTransform(rec.body->getWorldTransform());
    world->addRigidBody(rec.body.get());
    applyGravity(rec);
    wake(rec);  // its new pairs are looked at in the next step even if nothing near moves
  }

  void detach(BodyRecord& rec) {
    if (rec.body->isInWorld()) world->removeRigidBody(rec.body.get());
  }

  // Re-adds a body after a change its broadphase pairs or collision algorithms depend on.
  // Contacts that survive the change are found again by the next step, so no event is lost.
  void reconfigure(BodyRecord& rec) {
    const bool inWorld = rec.body->isInWorld();
    if (inWorld) detach(rec);
    configure(rec);
    if (inWorld) insert(rec);
  }

  void leave(BodyRecord& rec) {
    tracker.bodyLeaving(rec.index, events);
    detach(rec);
  }

  void installShape(BodyRecord& rec, const ColliderShape& desc) {
    detail::BuiltShape built = detail::buildShape(desc);
    rec.body->setCollisionShape(built.shape.get());
    rec.childShape = std::move(built.child);
    rec.shape = std::move(built.shape);
  }

  BodyId add(const BodyDesc& desc) {
    std::uint32_t slot;
    if (!freeSlots.empty()) {
      slot = freeSlots.back();
      freeSlots.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(records.size());
      records.push_back(std::make_unique<BodyRecord>());
      records.back()->index = slot;
    }
    BodyRecord& rec = *records[slot];
    rec.alive = true;
    rec.kind = desc.kind;
    rec.trigger = desc.trigger;
    rec.enabled = desc.enabled;
    rec.dormant = desc.dormant;
    rec.layer = desc.layer;
    if (desc.layer < 0 || desc.layer >= kLayerCount) {
      spdlog::warn("physics: body layer {} is outside 0..31, using 0", desc.layer);
      rec.layer = 0;
    }
    rec.mask = desc.collisionMask;
    rec.group = desc.collisionGroup;
    rec.userValue = desc.userValue;
    rec.mass = sanitizeMass(desc.mass);
    rec.gravity = desc.gravity;
    rec.freeze = desc.freezeRotation;

    detail::BuiltShape built = detail::buildShape(desc.shape);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, built.shape.get());
    info.m_friction = std::isfinite(desc.friction) ? std::max(0.0f, desc.friction) : 0.5f;
    info.m_restitution =
        std::isfinite(desc.restitution) ? std::clamp(desc.restitution, 0.0f, 1.0f) : 0.0f;
    rec.body = std::make_unique<btRigidBody>(info);
    rec.childShape = std::move(built.child);
    rec.shape = std::move(built.shape);
    rec.body->setUserPointer(&rec);

    Pose pose = desc.pose;
    if (!isFinite(pose.position)) {
      spdlog::warn("physics: body created with a non-finite position, placed at the origin");
      pose.position = glm::vec3{0.0f};
    }
    pose.rotation = sanitizeRotation(pose.rotation);
    const btTransform t = toBt(pose);
    rec.body->setWorldTransform(t);
    rec.body->setInterpolationWorldTransform(t);

    configure(rec);
    if (rec.isDynamic() && isFinite(desc.linearVelocity))
      rec.body->setLinearVelocity(toBt(desc.linearVelocity));
    if (rec.enabled) insert(rec);
    ++liveCount;
    return rec.id();
  }

  bool remove(BodyId id) {
    BodyRecord* rec = find(id);
    if (!rec) return false;
    leave(*rec);
    rec->body.reset();
    rec->shape.reset();
    rec->childShape.reset();
    rec->alive = false;
    if (++rec->generation == 0) rec->generation = 1;
    freeSlots.push_back(rec->index);
    --liveCount;
    return true;
  }

  std::size_t raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      std::uint32_t layerMask, std::span<RayHit> out, bool includeTriggers) const {
    if (out.empty() || !isFinite(origin) || !isFinite(direction) || !std::isfinite(maxDistance) ||
        maxDistance <= 0.0f)
      return 0;
    const float len = glm::length(direction);
    if (len < 1e-9f) return 0;
    const glm::vec3 dir = direction / len;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + dir * maxDistance);

    rayScratch.clear();
    RayCollector collector(rayScratch, layerMask, includeTriggers);
    world->rayTest(from, to, collector);

    std::sort(rayScratch.begin(), rayScratch.end(), [](const RawRayHit& x, const RawRayHit& y) {
      return x.fraction != y.fraction ? x.fraction < y.fraction : x.record->index < y.record->index;
    });
    std::size_t count = 0;
    for (std::size_t i = 0; i < rayScratch.size() && count < out.size(); ++i) {
      const RawRayHit& raw = rayScratch[i];
      const bool seen = std::any_of(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count),
                                    [&](const RayHit& h) { return h.body == raw.record->id(); });
      if (seen) continue;
      RayHit& hit = out[count++];
      hit.body = raw.record->id();
      hit.userValue = raw.record->userValue;
      hit.distance = raw.fraction * maxDistance;
      hit.point = origin + dir * hit.distance;
      const glm::vec3 n = toGlm(raw.normal);
      const float nl = glm::length(n);
      hit.normal = nl > 1e-6f ? n / nl : -dir;
    }
    return count;
  }

  std::vector<OverlapHit> overlapSphere(const glm::vec3& center, float radius,
                                        std::uint32_t layerMask, bool includeTriggers) const {
    std::vector<OverlapHit> hits;
    if (!isFinite(center) || !std::isfinite(radius) || radius <= 0.0f) return hits;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    btTransform t;
    t.setIdentity();
    t.setOrigin(toBt(center));
    probe.setWorldTransform(t);
    OverlapCollector collector(probe, hits, layerMask, includeTriggers);
    world->contactTest(&probe, collector);
    std::sort(hits.begin(), hits.end(),
              [](const OverlapHit& x, const OverlapHit& y) { return x.body.index < y.body.index; });
    hits.erase(
        std::unique(hits.begin(), hits.end(),
                    [](const OverlapHit& x, const OverlapHit& y) { return x.body == y.body; }),
        hits.end());
    return hits;
  }
};

PhysicsWorld::PhysicsWorld(const glm::vec3& gravity) : impl_(std::make_unique<Impl>(gravity)) {}
PhysicsWorld::~PhysicsWorld() = default;
PhysicsWorld::PhysicsWorld(PhysicsWorld&&) noexcept = default;
PhysicsWorld& PhysicsWorld::operator=(PhysicsWorld&&) noexcept = default;

void PhysicsWorld::setGravity(const glm::vec3& gravity) { impl_->setGravity(gravity); }
glm::vec3 PhysicsWorld::gravity() const { return toGlm(impl_->gravity); }

BodyId PhysicsWorld::addBody(const BodyDesc& desc) { return impl_->add(desc); }
bool PhysicsWorld::removeBody(BodyId id) { return impl_->remove(id); }
bool PhysicsWorld::isValid(BodyId id) const { return impl_->find(id) != nullptr; }
std::size_t PhysicsWorld::bodyCount() const { return impl_->liveCount; }

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
  BodyRecord* rec = impl_->find(id);
  if (!rec || rec->enabled == enabled) return;
  rec->enabled = enabled;
  if (enabled) {
    impl_->insert(*rec);
  } else {
    impl_->leave(*rec);
  }
}
void PhysicsWorld::activateDormant(BodyId id) {
  BodyRecord* rec = impl_->find(id);
  if (!rec || !rec->dormant) return;
  rec->dormant = false;
  impl_->wake(*rec);  // its pairs are looked at in the next step even if nothing near moves
}
bool PhysicsWorld::isDormant(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec && rec->dormant;
}

bool PhysicsWorld::isEnabled(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec && rec->enabled;
}

void PhysicsWorld::setKind(BodyId id, BodyKind kind) {
  BodyRecord* rec = impl_->find(id);
  if (!rec || rec->kind == kind) return;
  rec->kind = kind;
  impl_->reconfigure(*rec);
}
std::optional<BodyKind> PhysicsWorld::kind(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec ? std::optional<BodyKind>(rec->kind) : std::nullopt;
}

void PhysicsWorld::setShape(BodyId id, const ColliderShape& shape) {
  BodyRecord* rec = impl_->find(id);
  if (!rec) return;
  // The pair cache holds collision algorithms made for the old shape: re-add around the swap.
  const bool inWorld = rec->body->isInWorld();
  if (inWorld) impl_->detach(*rec);
  impl_->installShape(*rec, shape);
  impl_->configure(*rec);
  if (inWorld) impl_->insert(*rec);
}

void PhysicsWorld::setTrigger(BodyId id, bool trigger) {
  BodyRecord* rec = impl_->find(id);
  if (!rec || rec->trigger == trigger) return;
  rec->trigger = trigger;
  impl_->reconfigure(*rec);
}
bool PhysicsWorld::isTrigger(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec && rec->trigger;
}

void PhysicsWorld::setLayer(BodyId id, int layer) {
  BodyRecord* rec = impl_->find(id);
  if (!rec || rec->layer == layer) return;
  if (layer < 0 || layer >= kLayerCount) {
    spdlog::warn("physics: refused layer {} (outside 0..31)", layer);
    return;
  }
  rec->layer = layer;
  impl_->reconfigure(*rec);  // pairs are filtered when they are made
}
int PhysicsWorld::layer(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec ? rec->layer : 0;
}
void PhysicsWorld::setCollisionMask(BodyId id, std::uint32_t mask) {
  BodyRecord* rec = impl_->find(id);
  if (!rec || rec->mask == mask) return;
  rec->mask = mask;
  impl_->reconfigure(*rec);
}
std::uint32_t PhysicsWorld::collisionMask(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec ? rec->mask : 0;
}

void PhysicsWorld::setCollisionGroup(BodyId id, std::uint32_t group) {
  BodyRecord* rec = impl_->find(id);
  if (!rec || rec->group == group) return;
  rec->group = group;
  impl_->reconfigure(*rec);
}
std::uint32_t PhysicsWorld::collisionGroup(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec ? rec->group : 0;
}

void PhysicsWorld::setUserValue(BodyId id, std::uint64_t value) {
  if (BodyRecord* rec = impl_->find(id)) rec->userValue = value;
}
std::uint64_t PhysicsWorld::userValue(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec ? rec->userValue : 0;
}

void PhysicsWorld::setPose(BodyId id, const Pose& pose, bool teleport) {
  BodyRecord* rec = impl_->find(id);
  if (!rec) return;
  if (!isFinite(pose.position)) {
    spdlog::warn("physics: refused a non-finite position");
    return;
  }
  Pose clean{pose.position, sanitizeRotation(pose.rotation)};
  const btTransform t = toBt(clean);
  btRigidBody& body = *rec->body;
  body.setWorldTransform(t);
  // A kinematic body keeps its last pose as the start of its move, from which the world
  // derives its velocity.
  if (!rec->kinematicInBullet() || teleport || !body.isInWorld())
    body.setInterpolationWorldTransform(t);
  if (!body.isInWorld()) return;
  // Its bounding box follows in the step (which refreshes every awake body), or before a query.
  impl_->wake(*rec);
  if (!rec->boundsStale) {
    rec->boundsStale = true;
    impl_->staleBounds.push_back(rec->index);
  }
}
Pose PhysicsWorld::pose(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec ? detail::toPose(rec->body->getWorldTransform()) : Pose{};
}

void PhysicsWorld::setLinearVelocity(BodyId id, const glm::vec3& velocity) {
  BodyRecord* rec = impl_->find(id);
  if (!rec || !rec->isDynamic() || !isFinite(velocity)) return;
  rec->body->setLinearVelocity(toBt(velocity));
}
glm::vec3 PhysicsWorld::linearVelocity(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec ? toGlm(rec->body->getLinearVelocity()) : glm::vec3{0.0f};
}
void PhysicsWorld::setAngularVelocity(BodyId id, const glm::vec3& velocity) {
  BodyRecord* rec = impl_->find(id);
  if (!rec || !rec->isDynamic() || !isFinite(velocity)) return;
  rec->body->setAngularVelocity(toBt(velocity));
}
glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec ? toGlm(rec->body->getAngularVelocity()) : glm::vec3{0.0f};
}

void PhysicsWorld::setGravityEnabled(BodyId id, bool enabled) {
  BodyRecord* rec = impl_->find(id);
  if (!rec || rec->gravity == enabled) return;
  rec->gravity = enabled;
  int flags = rec->body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
  if (!rec->isDynamic() || !enabled) flags |= BT_DISABLE_WORLD_GRAVITY;
  rec->body->setFlags(flags);
  impl_->applyGravity(*rec);
}
bool PhysicsWorld::gravityEnabled(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec && rec->gravity;
}

void PhysicsWorld::setMass(BodyId id, float mass) {
  BodyRecord* rec = impl_->find(id);
  if (!rec) return;
  if (!std::isfinite(mass) || mass <= 0.0f) {
    spdlog::warn("physics: refused mass {}", mass);
    return;
  }
  rec->mass = std::max(mass, kMinMass);
  if (!rec->isDynamic()) return;
  rec->body->setMassProps(rec->mass, rec->localInertia());  // keeps the gravity acceleration
  rec->body->updateInertiaTensor();
}
float PhysicsWorld::mass(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec ? rec->mass : 0.0f;
}

void PhysicsWorld::setFreezeRotation(BodyId id, FreezeRotation freeze) {
  BodyRecord* rec = impl_->find(id);
  if (!rec) return;
  rec->freeze = freeze;
  rec->body->setAngularFactor(btVector3(freeze.x ? 0 : 1, freeze.y ? 0 : 1, freeze.z ? 0 : 1));
}
FreezeRotation PhysicsWorld::freezeRotation(BodyId id) const {
  const BodyRecord* rec = impl_->find(id);
  return rec ? rec->freeze : FreezeRotation{};
}

void PhysicsWorld::step(float dt) {
  if (!std::isfinite(dt) || dt <= 0.0f) {
    spdlog::warn("physics: refused a step of {} s", dt);
    return;
  }
  // No sub-stepping: the engine already calls us at its fixed rate.
  for (std::uint32_t slot : impl_->staleBounds) impl_->records[slot]->boundsStale = false;
  impl_->staleBounds.clear();
  impl_->world->stepSimulation(dt, 0);
  impl_->tracker.update(impl_->dispatcher, impl_->events);
  impl_->settleAwake();
}

std::vector<PhysicsEvent> PhysicsWorld::takeEvents() { return std::exchange(impl_->events, {}); }

void PhysicsWorld::takeEvents(std::vector<PhysicsEvent>& out) {
  out.clear();
  out.swap(impl_->events);
}

std::vector<RayHit> PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                          float maxDistance, std::uint32_t layerMask,
                                          std::size_t maxHits, bool includeTriggers) const {
  // There can be no more hits than bodies.
  std::vector<RayHit> hits(std::min(maxHits, impl_->liveCount));
  impl_->refreshStaleBounds();
  hits.resize(impl_->raycast(origin, direction, maxDistance, layerMask, hits, includeTriggers));
  return hits;
}

std::size_t PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance, std::uint32_t layerMask,
                                  std::span<RayHit> hits, bool includeTriggers) const {
  impl_->refreshStaleBounds();
  return impl_->raycast(origin, direction, maxDistance, layerMask, hits, includeTriggers);
}

std::vector<OverlapHit> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius,
                                                    std::uint32_t layerMask,
                                                    bool includeTriggers) const {
  impl_->refreshStaleBounds();
  return impl_->overlapSphere(center, radius, layerMask, includeTriggers);
}

}  // namespace engine::physics
