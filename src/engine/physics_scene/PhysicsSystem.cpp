#include "engine/physics_scene/PhysicsSystem.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/physics_scene/Collider.h"
#include "engine/physics_scene/Collision.h"
#include "engine/physics_scene/Rigidbody.h"
#include "engine/physics_scene/detail/ShapeScaling.h"

namespace engine {

using physics::BodyKind;

namespace {

// Far enough for any level; Bullet loses precision on rays of astronomical length.
constexpr float kMaxRayDistance = 100000.f;
// Room for hits on bodies that are not ours (added to the world directly).
constexpr std::size_t kForeignHitSlack = 4;

std::uint64_t userValueOf(std::uint32_t slot, std::uint32_t generation) {
  return (std::uint64_t(generation) << 32) | slot;
}

physics::Pose poseOf(const Transform& t) { return {t.position(), t.rotation()}; }

bool validLayer(int layer) { return layer >= 0 && layer < physics::kLayerCount; }

// Colliders of a staged scene bound per frame while its activation is held back.
constexpr std::size_t kStagedCollidersPerFrame = 400;

// Visits 0..n-1 in bit-reversed order: neighbours in a level file are filed in the broadphase
// far apart in time, which keeps Bullet's trees balanced (in file order they grow into chains).
template <class F>
void spreadOrder(std::size_t n, F&& f) {
  if (n < 64) {
    for (std::size_t i = 0; i < n; ++i) f(i);
    return;
  }
  unsigned bits = 0;
  while ((std::size_t(1) << bits) < n) ++bits;
  for (std::size_t k = 0; k < (std::size_t(1) << bits); ++k) {
    std::size_t r = 0;
    for (unsigned b = 0; b < bits; ++b)
      if (k & (std::size_t(1) << b)) r |= std::size_t(1) << (bits - 1 - b);
    if (r < n) f(r);
  }
}
bool validMass(float m) { return std::isfinite(m) && m > 0.f; }

}  // namespace

// One collider's body and what was last pushed to it. The fields the per-step check reads
// come first, together.
struct PhysicsSystem::Binding {
  Collider* collider = nullptr;  // none when the slot is free
  const Transform* transform = nullptr;
  std::uint32_t seenChange = 0;  // the transform's change count when last looked at
  const GameObject* object = nullptr;
  const Transform* parent = nullptr;
  Rigidbody* rb = nullptr;  // cleared when that Rigidbody is destroyed
  int requestedLayer = 0;
  bool wantEnabled = false;  // the component is enabled on an active object
  bool bodyEnabled = false;
  bool needsResolve = true;  // look up the Rigidbody again
  bool forcePose = true;     // place the body even if the transform looks unchanged
  bool queued = false;       // listed in pending_
  bool prepared = false;     // made for a staged scene: its collider is not enabled yet
  bool trigger = false;
  physics::ColliderShape local;

  glm::mat4 world{1.f};  // what the body was last placed from
  std::weak_ptr<Component> alive;
  physics::BodyId body;
  std::uint32_t generation = 1;
  bool settingsPushed = false;
  BodyKind kind = BodyKind::Static;
  int layer = 0;
  std::uint32_t group = 0;  // the Rigidbody's id: the colliders of one body never touch
  glm::vec3 scale{1.f};
  float requestedMass = 1.f;
  bool gravity = true;
  physics::FreezeRotation freeze;
};

// A live collider taking part in an event, kept alive for the calls.
struct PhysicsSystem::Side {
  std::shared_ptr<Component> keep;
  Collider* collider = nullptr;
};

PhysicsSystem& PhysicsSystem::install(Engine& engine) {
  if (auto* s = of(engine)) return *s;
  auto& system = engine.service<PhysicsSystem>();
  for (Collider* c : engine.findObjectsOfType<Collider>())
    if (c->isActiveAndEnabled()) system.colliderEnabled(*c);
  for (Rigidbody* rb : engine.findObjectsOfType<Rigidbody>()) rb->primaryDirty_ = true;
  return system;
}

PhysicsSystem* PhysicsSystem::of(const Engine& engine) {
  return engine.findService<PhysicsSystem>();
}

PhysicsSystem* PhysicsSystem::current() {
  const Engine* e = Engine::current();
  return e ? of(*e) : nullptr;
}

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(&engine) {
  hookId_ = engine.addHook(FramePhase::FixedStep, [this] { fixedStep(); });
  stagedWorkId_ = engine.scenes().addStagedSceneWork(
      [this](const std::vector<std::shared_ptr<GameObject>>& roots, std::size_t& next) {
        return prepareStaged(roots, next);
      });
}

PhysicsSystem::~PhysicsSystem() {
  engine_->removeHook(hookId_);
  engine_->scenes().removeStagedSceneWork(stagedWorkId_);
  for (auto& b : bindings_) {
    if (b.rb) {
      b.rb->primary_ = nullptr;
      b.rb->system_ = nullptr;
      b.rb->boundColliders_ = 0;
    }
    if (!b.collider || b.alive.expired()) continue;
    b.collider->system_ = nullptr;
    b.collider->slot_ = -1;
  }
}

// --- bookkeeping called by the components

PhysicsSystem::Binding* PhysicsSystem::bindingOf(const Collider& c) {
  if (c.system_ != this || c.slot_ < 0 || std::size_t(c.slot_) >= bindings_.size()) return nullptr;
  return &bindings_[std::size_t(c.slot_)];
}

const PhysicsSystem::Binding* PhysicsSystem::bindingOf(const Collider& c) const {
  return const_cast<PhysicsSystem*>(this)->bindingOf(c);
}

physics::BodyId PhysicsSystem::bodyOf(const Collider& c) const {
  const Binding* b = bindingOf(c);
  return b ? b->body : physics::BodyId{};
}

std::uint32_t PhysicsSystem::bind(Collider& c) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = std::uint32_t(bindings_.size());
    bindings_.emplace_back();
  }
  Binding& b = bindings_[slot];
  const std::uint32_t generation = b.generation;
  b = Binding{};
  b.generation = generation;
  b.collider = &c;
  b.transform = &c.gameObject().transform();
  b.object = &c.gameObject();
  b.alive = c.weak_from_this();
  c.system_ = this;
  c.slot_ = int(slot);
  ++liveBindings_;
  return slot;
}

bool PhysicsSystem::prepareStaged(const std::vector<std::shared_ptr<GameObject>>& roots,
                                  std::size_t& next) {
  // Whole root trees, until the frame's share of colliders is bound. Only colliders that the
  // placement will enable: enabled, on objects active all the way up.
  creationScratch_.clear();
  while (next < roots.size() && creationScratch_.size() < kStagedCollidersPerFrame) {
    walkScratch_.clear();
    walkScratch_.push_back(roots[next++].get());
    while (!walkScratch_.empty()) {
      GameObject* g = walkScratch_.back();
      walkScratch_.pop_back();
      if (!g->activeSelf() || g->isDestroyed()) continue;
      for (const auto& comp : g->components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || !c->enabled() || c->isDestroyed() || c->system_ || c->slot_ >= 0) continue;
        const std::uint32_t slot = bind(*c);
        bindings_[slot].wantEnabled = true;
        bindings_[slot].prepared = true;
        creationScratch_.push_back(slot);
      }
      for (const auto& child : g->transform().children()) walkScratch_.push_back(child.get());
    }
  }
  spreadOrder(creationScratch_.size(), [&](std::size_t i) { refresh(creationScratch_[i]); });
  return next >= roots.size();
}

void PhysicsSystem::colliderEnabled(Collider& c) {
  if (c.system_ && c.system_ != this) return;  // bound to another engine's physics
  if (c.slot_ < 0) bind(c);
  Binding& b = bindings_[std::size_t(c.slot_)];
  if (b.prepared) {
    // Made while its scene was staged: the body is filed already and only comes into play.
    b.prepared = false;
    if (b.bodyEnabled && world_.isDormant(b.body)) {
      world_.activateDormant(b.body);
      return;
    }
  }
  b.wantEnabled = true;
  b.forcePose = true;
  b.needsResolve = true;
  if (!b.queued) {
    b.queued = true;
    pending_.push_back(std::uint32_t(c.slot_));
  }
}

void PhysicsSystem::colliderDisabled(Collider& c) {
  Binding* b = bindingOf(c);
  if (!b) return;
  b->wantEnabled = false;
  // At once, so its trigger exits are queued now and queries stop seeing it.
  if (b->bodyEnabled) {
    world_.setEnabled(b->body, false);
    b->bodyEnabled = false;
  }
  if (b->rb) {
    if (b->rb->primary_ == &c) b->rb->primary_ = nullptr;
    b->rb->primaryDirty_ = true;
  }
}

void PhysicsSystem::colliderDestroyed(Collider& c) {
  Binding* b = bindingOf(c);
  if (!b) return;
  if (!b->body.isNull()) world_.removeBody(b->body);
  if (b->rb) {
    if (b->rb->primary_ == &c) b->rb->primary_ = nullptr;
    b->rb->primaryDirty_ = true;
  }
  setRigidbody(*b, nullptr);
  const std::uint32_t slot = std::uint32_t(c.slot_);
  std::uint32_t generation = b->generation + 1;
  if (generation == 0) generation = 1;
  *b = Binding{};
  b->generation = generation;
  freeSlots_.push_back(slot);
  --liveBindings_;
  c.system_ = nullptr;
  c.slot_ = -1;
}

void PhysicsSystem::rigidbodyAdded(Rigidbody& rb) {
  // Colliders bound to it already (made while its scene was staged) have nothing to look up.
  bool changed = false;
  for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true))
    if (Binding* b = bindingOf(*c); b && b->rb != &rb) {
      b->needsResolve = true;
      changed = true;
    }
  if (changed) rb.primaryDirty_ = true;
}

void PhysicsSystem::setRigidbody(Binding& b, Rigidbody* rb) {
  if (b.rb == rb) return;
  if (b.rb && --b.rb->boundColliders_ == 0) b.rb->system_ = nullptr;
  b.rb = rb;
  if (rb) {
    ++rb->boundColliders_;
    rb->system_ = this;
  }
}

void PhysicsSystem::rigidbodyDestroyed(Rigidbody& rb, bool objectAlive) {
  const auto release = [&](Binding& b) {
    setRigidbody(b, nullptr);
    b.needsResolve = true;
  };
  // Its own object's colliders are nearly always all there are; the whole list is searched only
  // for one that was moved away from under it since the last step.
  if (objectAlive && rb.boundColliders_ > 0)
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>(true))
      if (Binding* b = bindingOf(*c); b && b->rb == &rb) release(*b);
  if (rb.boundColliders_ > 0)
    for (auto& b : bindings_)
      if (b.rb == &rb) release(b);
  rb.primary_ = nullptr;
}

void PhysicsSystem::queueMove(Rigidbody& rb) {
  rb.moveQueued_ = true;
  pendingMoves_.push_back(rb.weak_from_this());
}

glm::vec3 PhysicsSystem::velocityOf(const Rigidbody& rb) const {
  const Binding* b = rb.primary_ ? bindingOf(*rb.primary_) : nullptr;
  return b && b->bodyEnabled ? world_.linearVelocity(b->body) : glm::vec3(0.f);
}

bool PhysicsSystem::setVelocityNow(Rigidbody& rb, const glm::vec3& v) {
  const Binding* b = rb.primary_ ? bindingOf(*rb.primary_) : nullptr;
  if (!b || !b->bodyEnabled || b->kind != BodyKind::Dynamic) return false;
  world_.setLinearVelocity(b->body, v);
  return true;
}

// --- the step

void PhysicsSystem::fixedStep() {
  applyPendingMoves();
  syncTransforms();
  world_.step(engine_->time().fixedDeltaTime());
  readBack();
  // Taken into a kept list (callbacks may step nothing, so it is free again after dispatch).
  world_.takeEvents(events_);
  dispatch(events_);
}

void PhysicsSystem::applyPendingMoves() {
  if (pendingMoves_.empty()) return;
  auto moves = std::move(pendingMoves_);
  pendingMoves_.clear();
  for (auto& weak : moves) {
    auto keep = weak.lock();
    if (!keep || keep->isDestroyed()) continue;
    auto& rb = static_cast<Rigidbody&>(*keep);
    rb.moveQueued_ = false;
    if (rb.pendingPosition_) rb.transform().setPosition(*rb.pendingPosition_);
    if (rb.pendingRotation_) rb.transform().setRotation(*rb.pendingRotation_);
    rb.pendingPosition_.reset();
    rb.pendingRotation_.reset();
  }
}

// Most colliders are level pieces that did not change since the last step; this check runs
// for each of them every step, so it stays small. Simulated bodies always take the long way.
// Whether nothing but (perhaps) the transform changed.
inline bool PhysicsSystem::settledButPose(const Binding& b) {
  if (const Rigidbody* rb = b.rb) {
    const bool simulated = rb->primary_ == b.collider && !rb->isKinematic;
    if (rb->primaryDirty_ || simulated || b.kind != BodyKind::Kinematic) return false;
  }
  return !b.needsResolve && !b.forcePose && b.bodyEnabled && b.transform->parent() == b.parent &&
         b.collider->isTrigger == b.trigger && b.object->layer() == b.requestedLayer &&
         b.collider->hasShape(b.local);
}

// A moved collider whose settings are as they were: only its pose goes to the world (a change
// of scale takes the long way, since it reshapes the body).
void PhysicsSystem::movePose(std::uint32_t slot) {
  Binding& b = bindings_[slot];
  const Transform& t = *b.transform;
  const glm::mat4& world = t.localToWorldMatrix();
  b.seenChange = t.changeCount();
  if (detail::sameMatrix(world, b.world)) return;
  if (!detail::same(t.lossyScale(), b.scale)) return refresh(slot);
  // A ball about its own centre is the same however it is turned, and only a body that
  // pushes others has a spin that matters: a spinning pick-up moves nothing in the world.
  const bool spinOnly = detail::turnsFreely(b.local) && (b.kind == BodyKind::Static || b.trigger) &&
                        detail::same(glm::vec3(world[3]), glm::vec3(b.world[3]));
  if (!spinOnly) world_.setPose(b.body, poseOf(t));
  b.world = world;
}

void PhysicsSystem::syncTransforms() {
  dynamicSlots_.clear();
  creationScratch_.clear();
  for (std::uint32_t i = 0, n = std::uint32_t(bindings_.size()); i < n; ++i) {
    Binding& b = bindings_[i];
    if (b.queued) b.queued = false;
    if (!b.collider || !b.wantEnabled || b.prepared) continue;
    if (settledButPose(b)) {
      if (b.transform->changeCount() != b.seenChange) movePose(i);
      continue;
    }
    if (b.body.isNull())
      creationScratch_.push_back(i);  // new bodies go in after the others, spread out
    else
      refresh(i);
  }
  spreadOrder(creationScratch_.size(), [&](std::size_t k) { refresh(creationScratch_[k]); });
  pending_.clear();
}

void PhysicsSystem::flushPending() {
  if (pending_.empty()) return;
  auto pending = std::move(pending_);
  pending_.clear();
  for (std::uint32_t slot : pending) {
    if (slot >= bindings_.size()) continue;
    Binding& b = bindings_[slot];
    if (!b.queued) continue;
    b.queued = false;
    if (b.collider && b.wantEnabled) refresh(slot);
  }
}

void PhysicsSystem::resolveRigidbody(Binding& b) {
  Collider& c = *b.collider;
  b.needsResolve = false;
  b.parent = c.transform().parent();
  Rigidbody* rb = c.attachedRigidbody();
  if (rb != b.rb && b.rb) {
    if (b.rb->primary_ == &c) b.rb->primary_ = nullptr;
    b.rb->primaryDirty_ = true;
  }
  setRigidbody(b, rb);
  if (rb && &rb->gameObject() == &c.gameObject()) rb->primaryDirty_ = true;
}

// The simulated collider of a Rigidbody: its object's first enabled solid collider, else the
// first enabled trigger.
void PhysicsSystem::electPrimary(Rigidbody& rb) {
  rb.primaryDirty_ = false;
  Collider* solid = nullptr;
  Collider* trigger = nullptr;
  for (Collider* c : rb.gameObject().getComponents<Collider>()) {
    const Binding* b = bindingOf(*c);
    if (!b || !b->wantEnabled) continue;
    if (!c->isTrigger) {
      solid = c;
      break;
    }
    if (!trigger) trigger = c;
  }
  rb.primary_ = solid ? solid : trigger;
}

void PhysicsSystem::refresh(std::uint32_t slot) {
  Binding& b = bindings_[slot];
  Collider& c = *b.collider;
  const Transform& t = *b.transform;
  if (b.needsResolve || t.parent() != b.parent) resolveRigidbody(b);

  const bool trigger = c.isTrigger;
  Rigidbody* rb = b.rb;
  if (rb && trigger != b.trigger && !b.body.isNull())
    rb->primaryDirty_ = true;  // solid ones go first
  if (rb && rb->primaryDirty_) electPrimary(*rb);
  const BodyKind kind =
      !rb ? BodyKind::Static
          : (rb->primary_ == &c && !rb->isKinematic ? BodyKind::Dynamic : BodyKind::Kinematic);
  if (rb && rb->isKinematic) rb->pendingVelocity_.reset();

  const int objectLayer = c.gameObject().layer();
  if (objectLayer != b.requestedLayer || b.body.isNull()) {
    b.requestedLayer = objectLayer;
    if (!validLayer(objectLayer))
      spdlog::warn(
          "physics: object \"{}\" is on layer {} (outside 0..31), its collider uses layer 0",
          c.name(), objectLayer);
  }
  const int layer = validLayer(objectLayer) ? objectLayer : 0;

  const physics::ColliderShape local = c.localShape();
  bool reshape = !detail::sameShape(local, b.local);
  if (reshape || b.body.isNull()) {
    b.local = local;
    if (const char* bad = detail::badSizeField(local))
      spdlog::warn("physics: collider on \"{}\" has a negative or non-numeric {}", c.name(), bad);
  }

  const glm::mat4& world = t.localToWorldMatrix();
  b.seenChange = t.changeCount();
  bool moved = b.forcePose || !detail::sameMatrix(world, b.world);
  if (moved) {
    const glm::vec3 scale = t.lossyScale();
    if (!detail::same(scale, b.scale)) {
      b.scale = scale;
      reshape = true;
    }
    // A ball about its own centre is the same however it is turned, and only a body that
    // pushes others has a spin that matters: a spinning pick-up moves nothing in the world.
    if (!b.forcePose && !reshape && detail::turnsFreely(b.local) &&
        (kind == BodyKind::Static || (kind == BodyKind::Kinematic && trigger)) &&
        detail::same(glm::vec3(world[3]), glm::vec3(b.world[3])))
      moved = false;
  }

  if (b.body.isNull()) {
    physics::BodyDesc d;
    d.shape = detail::scaledShape(b.local, b.scale);
    d.kind = kind;
    d.trigger = trigger;
    d.layer = layer;
    d.collisionMask = physics::kAllLayers;
    d.userValue = userValueOf(slot, b.generation);
    d.pose = poseOf(t);
    // For a staged scene: filed dormant, or (simulated) kept out until its collider is enabled.
    d.dormant = b.prepared && kind != BodyKind::Dynamic;
    d.enabled = !(b.prepared && kind == BodyKind::Dynamic);
    if (kind == BodyKind::Dynamic) {
      b.requestedMass = rb->mass;
      if (!validMass(rb->mass))
        spdlog::warn("physics: Rigidbody on \"{}\" has mass {}, using 1", rb->name(), rb->mass);
      d.mass = validMass(rb->mass) ? rb->mass : 1.f;
      d.gravity = b.gravity = rb->useGravity;
      d.freezeRotation = b.freeze = {rb->freezeRotationX, rb->freezeRotationY, rb->freezeRotationZ};
      if (rb->pendingVelocity_) d.linearVelocity = *rb->pendingVelocity_;
      rb->pendingVelocity_.reset();
      b.settingsPushed = true;
    }
    b.body = world_.addBody(d);
    b.bodyEnabled = d.enabled;
    b.kind = kind;
    b.trigger = trigger;
    b.layer = layer;
  } else {
    if (kind != b.kind) {
      world_.setKind(b.body, kind);
      b.kind = kind;
      b.settingsPushed = false;
    }
    if (trigger != b.trigger) {
      world_.setTrigger(b.body, trigger);
      b.trigger = trigger;
    }
    if (layer != b.layer) {
      world_.setLayer(b.body, layer);
      b.layer = layer;
    }
    if (const std::uint32_t group = b.rb ? std::uint32_t(b.rb->instanceId()) : 0u;
        group != b.group) {
      world_.setCollisionGroup(b.body, group);
      b.group = group;
    }
    if (reshape) world_.setShape(b.body, detail::scaledShape(b.local, b.scale));
    // A kinematic body travels to its new pose during the step; a fresh or re-enabled one jumps.
    if (moved) world_.setPose(b.body, poseOf(t), b.forcePose);
    if (kind == BodyKind::Dynamic) pushRigidbodySettings(b, *rb);
    if (!b.bodyEnabled) {
      world_.setEnabled(b.body, true);
      b.bodyEnabled = true;
    }
  }
  b.world = world;
  b.forcePose = false;
  if (kind == BodyKind::Dynamic) dynamicSlots_.push_back(slot);
}

void PhysicsSystem::pushRigidbodySettings(Binding& b, Rigidbody& rb) {
  if (!b.settingsPushed || !detail::same(rb.mass, b.requestedMass)) {
    b.requestedMass = rb.mass;
    if (validMass(rb.mass))
      world_.setMass(b.body, rb.mass);
    else
      spdlog::warn("physics: Rigidbody on \"{}\" has mass {}, keeping {}", rb.name(), rb.mass,
                   world_.mass(b.body));
  }
  if (!b.settingsPushed || rb.useGravity != b.gravity) {
    b.gravity = rb.useGravity;
    world_.setGravityEnabled(b.body, rb.useGravity);
  }
  const physics::FreezeRotation freeze{rb.freezeRotationX, rb.freezeRotationY, rb.freezeRotationZ};
  if (!b.settingsPushed || freeze != b.freeze) {
    b.freeze = freeze;
    world_.setFreezeRotation(b.body, freeze);
  }
  b.settingsPushed = true;
  if (rb.pendingVelocity_) {
    world_.setLinearVelocity(b.body, *rb.pendingVelocity_);
    rb.pendingVelocity_.reset();
  }
}

void PhysicsSystem::readBack() {
  for (std::uint32_t slot : dynamicSlots_) {
    Binding& b = bindings_[slot];
    // Only the Rigidbody's own collider moves its object.
    if (!b.collider || !b.bodyEnabled || b.kind != BodyKind::Dynamic || !b.rb ||
        b.rb->primary_ != b.collider)
      continue;
    const physics::Pose p = world_.pose(b.body);
    Transform& t = b.collider->transform();
    t.setPosition(p.position);
    t.setRotation(p.rotation);
    b.world = t.localToWorldMatrix();
    b.seenChange = t.changeCount();
  }
}

// --- events

bool PhysicsSystem::lookUp(std::uint64_t userValue, Side& out) const {
  const std::uint32_t slot = std::uint32_t(userValue & 0xFFFFFFFFu);
  const std::uint32_t generation = std::uint32_t(userValue >> 32);
  if (slot >= bindings_.size()) return false;
  const Binding& b = bindings_[slot];
  if (!b.collider || b.generation != generation) return false;
  out.keep = b.alive.lock();
  if (!out.keep || out.keep->isDestroyed()) return false;
  out.collider = b.collider;
  return true;
}

Collider* PhysicsSystem::colliderOf(std::uint64_t userValue) const {
  Side side;
  return lookUp(userValue, side) ? side.collider : nullptr;
}

void PhysicsSystem::dispatch(const std::vector<physics::PhysicsEvent>& events) {
  for (const auto& e : events) {
    Side a, b;
    if (!lookUp(e.userA, a) || !lookUp(e.userB, b)) continue;
    // Colliders of one Rigidbody are one thing: the hero does not meet its own volumes.
    if (Rigidbody* rb = a.collider->attachedRigidbody();
        rb && rb == b.collider->attachedRigidbody())
      continue;
    notify(a, b, e, true);
    notify(b, a, e, false);
  }
}

void PhysicsSystem::notify(const Side& self, const Side& other, const physics::PhysicsEvent& e,
                           bool selfIsA) {
  if (self.collider->isDestroyed() || other.collider->isDestroyed()) return;
  std::shared_ptr<GameObject> targets[2];
  targets[0] = self.collider->gameObject().shared_from_this();
  if (Rigidbody* rb = self.collider->attachedRigidbody();
      rb && &rb->gameObject() != targets[0].get())
    targets[1] = rb->gameObject().shared_from_this();

  Collision collision;
  if (!e.isTriggerEvent()) {
    // The event's normals point from b towards a: into a, so b's side turns them round.
    for (const auto& cp : e.contactPoints())
      collision.contacts.push_back({cp.position, selfIsA ? cp.normal : -cp.normal, cp.separation});
  }
  for (auto& target : targets) {
    if (!target) continue;
    const auto components = target->components();  // callbacks may add or remove components
    for (const auto& comp : components) {
      if (self.collider->isDestroyed() || other.collider->isDestroyed()) return;
      if (comp->isDestroyed() || !comp->isActiveAndEnabled()) continue;
      switch (e.type) {
        case physics::PhysicsEventType::TriggerEnter:
          comp->onTriggerEnter(*other.collider);
          break;
        case physics::PhysicsEventType::TriggerExit:
          comp->onTriggerExit(*other.collider);
          break;
        case physics::PhysicsEventType::CollisionEnter:
        case physics::PhysicsEventType::CollisionExit:
          // Rebuilt per call: an earlier callback may have changed the other side.
          collision.collider = other.collider;
          collision.gameObject = &other.collider->gameObject();
          collision.rigidbody = other.collider->attachedRigidbody();
          if (e.type == physics::PhysicsEventType::CollisionEnter)
            comp->onCollisionEnter(collision);
          else
            comp->onCollisionExit(collision);
          break;
      }
    }
  }
}

// --- queries

int PhysicsSystem::fillHits(std::span<const physics::RayHit> raw, std::span<RaycastHit> out) const {
  int n = 0;
  for (const auto& r : raw) {
    if (std::size_t(n) >= out.size()) break;
    Collider* c = colliderOf(r.userValue);
    if (!c) continue;
    RaycastHit& h = out[std::size_t(n++)];
    h.collider = c;
    h.point = r.point;
    h.normal = r.normal;
    h.distance = r.distance;
    h.rigidbody = c->attachedRigidbody();
    h.transform = h.rigidbody ? &h.rigidbody->transform() : &c->transform();
  }
  return n;
}

int PhysicsSystem::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                              std::span<RaycastHit> hits, float maxDistance,
                              std::uint32_t layerMask, bool includeTriggers) {
  if (hits.empty()) return 0;
  flushPending();
  if (!(maxDistance <= kMaxRayDistance))
    maxDistance = std::isnan(maxDistance) ? 0.f : kMaxRayDistance;
  rayScratch_.resize(hits.size() + kForeignHitSlack);
  const std::size_t n =
      world_.raycast(origin, direction, maxDistance, layerMask, rayScratch_, includeTriggers);
  return fillHits(std::span<const physics::RayHit>(rayScratch_.data(), n), hits);
}

bool PhysicsSystem::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                            float maxDistance, std::uint32_t layerMask, bool includeTriggers) {
  return raycastAll(origin, direction, std::span<RaycastHit>(&hit, 1), maxDistance, layerMask,
                    includeTriggers) == 1;
}

std::vector<Collider*> PhysicsSystem::overlapSphere(const glm::vec3& center, float radius,
                                                    std::uint32_t layerMask, bool includeTriggers) {
  flushPending();
  std::vector<Collider*> out;
  for (const auto& h : world_.overlapSphere(center, radius, layerMask, includeTriggers))
    if (Collider* c = colliderOf(h.userValue)) out.push_back(c);
  return out;
}

}  // namespace engine
