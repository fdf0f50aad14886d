#pragma once
// Everything game code needs from the scene physics, in one include.
#include "engine/physics_scene/BoxCollider.h"
#include "engine/physics_scene/CapsuleCollider.h"
#include "engine/physics_scene/Collider.h"
#include "engine/physics_scene/Collision.h"
#include "engine/physics_scene/Physics.h"
#include "engine/physics_scene/PhysicsSceneTypes.h"
#include "engine/physics_scene/PhysicsSystem.h"
#include "engine/physics_scene/RaycastHit.h"
#include "engine/physics_scene/Rigidbody.h"
#include "engine/physics_scene/SphereCollider.h"
