#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

// Base of the physics volumes of a scene object. While enabled on an active object, each
// collider is one body of the current engine's PhysicsSystem (made at the next physics step,
// or at the next query), placed at the object's world position and rotation with the object's
// scale baked into its size.
//
// Kind of body:
//  - no Rigidbody on the object or a parent: static (moving the transform still moves it);
//  - a non-kinematic Rigidbody on the object itself: dynamic, its pose is written back into
//    the transform after every step (one collider per Rigidbody is simulated: the first
//    enabled solid one, else the first trigger; the others follow the transform);
//  - otherwise (kinematic Rigidbody, or any Rigidbody on a parent): kinematic, following the
//    transform. So a volume under a moving hero meets static triggers.
// The body's layer is the object's layer; it touches every layer.
class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0.f};  // in the object's local frame, scaled with it

  // The Rigidbody on this object or the nearest parent, or none.
  Rigidbody* attachedRigidbody() const;
  // Where the shape's center is in the world.
  glm::vec3 worldCenter() const;
  // The body, or null while none is made (disabled, or no physics installed yet).
  physics::BodyId bodyId() const;

  // The shape before any scale, in the object's local frame.
  virtual physics::ColliderShape localShape() const = 0;
  // Whether localShape() is still this one (checked for every collider every step).
  virtual bool hasShape(const physics::ColliderShape& s) const;

  ~Collider() override;
  void reflect(FieldIO& io) override;
  void onEnable() final;
  void onDisable() final;
  void onDestroy() final;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* system_ = nullptr;  // the system holding our binding; it clears this when it goes
  int slot_ = -1;
};

}  // namespace engine
