#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics components under their content names: "Rigidbody", "BoxCollider",
// "SphereCollider", "CapsuleCollider".
void registerPhysicsSceneTypes(TypeRegistry& types);

}  // namespace engine
