/*
 * Ties each concrete physics component to the string key content uses; Collider is left out
 * because its pure virtual localShape makes it impossible to instantiate.
 */
#include "engine/physics_scene/PhysicsSceneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics_scene/BoxCollider.h"
#include "engine/physics_scene/CapsuleCollider.h"
#include "engine/physics_scene/Rigidbody.h"
#include "engine/physics_scene/SphereCollider.h"

namespace engine {

void registerPhysicsSceneTypes(TypeRegistry& types) {
  types.component<Rigidbody>("Rigidbody");
  types.component<BoxCollider>("BoxCollider");
  types.component<SphereCollider>("SphereCollider");
  types.component<CapsuleCollider>("CapsuleCollider");
}

}  // namespace engine
