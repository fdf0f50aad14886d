#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics_scene/RaycastHit.h"

namespace engine {

class Collider;
class Component;
class Engine;
class GameObject;
class Rigidbody;
class Transform;

// Binds the physics world to the scene objects of one engine. Kept among the engine's assets,
// so it lives as long as the engine and survives scene loads.
//
// Every fixed step (the engine's FixedStep hook, after the fixed updates):
//  1. pending Rigidbody moves are applied to their transforms;
//  2. each enabled collider is brought up to date: bodies are made for new colliders, kind,
//     trigger flag, layer, shape and Rigidbody settings are pushed when they changed, and the
//     pose of every collider whose world matrix changed (parents included) is pushed. Whether
//     a transform changed is read from its change count, so a collider that did not move costs
//     a few comparisons; a ball turning about its centre (static, or a kinematic trigger) has
//     nothing to push until it changes place;
//  3. the world steps;
//  4. simulated bodies are written back into their transforms;
//  5. the step's trigger and collision events go to the components of both objects (and of
//     each side's Rigidbody object when that is another one). Callbacks may change, disable or
//     destroy anything: each call first checks that both colliders and the component are still
//     alive and the component active and enabled.
// An event whose other collider was destroyed in the meantime is dropped (its object is gone),
// and so is one between two colliders of the same Rigidbody (the hero and its own volumes).
//
// A scene loaded in the background gets its bodies while its activation is held back: the
// colliders of its staged objects are bound a few hundred a frame and their bodies filed in the
// world dormant (meeting nothing), so its first step after activation inserts nothing. A
// simulated body waits out of the world until its collider is enabled.
//
// A collider's Rigidbody is looked up again when a Rigidbody is added to its object or a parent
// or is destroyed, when the collider's own object gets another parent, and when the collider is
// enabled (moving a grandparent under a Rigidbody is not noticed until one of those happens).
class PhysicsSystem {
 public:
  // The engine's system, made (and hooked into the frame loop) on first call. Colliders already
  // enabled are bound then.
  static PhysicsSystem& install(Engine& engine);
  // The current engine's system; none when there is no engine or it has none.
  static PhysicsSystem* current();
  static PhysicsSystem* of(const Engine& engine);

  explicit PhysicsSystem(Engine& engine);  // use install()
  ~PhysicsSystem();
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  physics::PhysicsWorld& world() { return world_; }
  const physics::PhysicsWorld& world() const { return world_; }

  // One physics step of the engine's fixed time step (what the FixedStep hook runs).
  void fixedStep();
  // Pushes now whatever the next step would push first, so queries see moved colliders.
  // Queries by themselves only make the bodies of newly enabled colliders.
  void syncTransforms();

  // The collider owning a body's user value (from world events and hits), or none.
  Collider* colliderOf(std::uint64_t userValue) const;
  physics::BodyId bodyOf(const Collider& c) const;
  std::size_t colliderCount() const { return liveBindings_; }

  // Queries (enabled colliders only; triggers are skipped unless asked for).
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance, std::uint32_t layerMask, bool includeTriggers = false);
  // Nearest first; returns how many were written.
  int raycastAll(const glm::vec3& origin, const glm::vec3& direction, std::span<RaycastHit> hits,
                 float maxDistance, std::uint32_t layerMask, bool includeTriggers = false);
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius,
                                       std::uint32_t layerMask, bool includeTriggers);

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Binding;
  struct Side;

  void colliderEnabled(Collider& c);
  std::uint32_t bind(Collider& c);
  bool prepareStaged(const std::vector<std::shared_ptr<GameObject>>& roots, std::size_t& next);
  void colliderDisabled(Collider& c);
  void colliderDestroyed(Collider& c);
  void rigidbodyAdded(Rigidbody& rb);
  void rigidbodyDestroyed(Rigidbody& rb, bool objectAlive = true);
  void setRigidbody(Binding& b, Rigidbody* rb);
  void queueMove(Rigidbody& rb);
  glm::vec3 velocityOf(const Rigidbody& rb) const;
  bool setVelocityNow(Rigidbody& rb, const glm::vec3& v);

  void applyPendingMoves();
  void prepareStep();
  void flushPending();
  static bool settledButPose(const Binding& b);
  void movePose(std::uint32_t slot);
  void refresh(std::uint32_t slot);
  void createBody(Binding& b, std::uint32_t slot, const glm::mat4& world, const glm::vec3& scale);
  void pushRigidbodySettings(Binding& b, Rigidbody& rb);
  void resolveRigidbody(Binding& b);
  void electPrimary(Rigidbody& rb);
  void readBack();
  void dispatch(const std::vector<physics::PhysicsEvent>& events);
  bool lookUp(std::uint64_t userValue, Side& out) const;
  void notify(const Side& self, const Side& other, const physics::PhysicsEvent& e, bool selfIsA);
  int fillHits(std::span<const physics::RayHit> raw, std::span<RaycastHit> out) const;
  Binding* bindingOf(const Collider& c);
  const Binding* bindingOf(const Collider& c) const;

  Engine* engine_;
  int hookId_ = 0;
  int stagedWorkId_ = 0;
  physics::PhysicsWorld world_;
  std::vector<Binding> bindings_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<std::uint32_t> pending_;       // slots whose body is not made or not enabled yet
  std::vector<std::uint32_t> dynamicSlots_;  // slots simulated in this step
  std::vector<std::weak_ptr<Component>> pendingMoves_;
  std::vector<physics::RayHit> rayScratch_;
  std::vector<std::uint32_t> creationScratch_;
  std::vector<physics::PhysicsEvent> events_;
  std::vector<GameObject*> walkScratch_;
  std::size_t liveBindings_ = 0;
};

}  // namespace engine
