#pragma once
#include "engine/core/TypeRegistry.h"

namespace engine::camera {

// VirtualCamera, CameraNoise, CameraBrain, AnimatedCameraRig.
void registerCameraTypes(TypeRegistry& types);

}  // namespace engine::camera
