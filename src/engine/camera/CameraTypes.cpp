/*
 * Ties the camera component classes to the names that content files give in their "type" fields,
 * so scenes and templates can create them.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/AnimatedCameraRig.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"

namespace engine::camera {

void registerCameraTypes(TypeRegistry& t) {
  t.component<VirtualCamera>("VirtualCamera");
  t.component<CameraNoise>("CameraNoise");
  t.component<CameraBrain>("CameraBrain");
  t.component<AnimatedCameraRig>("AnimatedCameraRig");
}

}  // namespace engine::camera
