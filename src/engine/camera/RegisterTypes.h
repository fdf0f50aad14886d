#pragma once
#include "engine/core/TypeRegistry.h"

namespace engine::camera {

// VirtualCamera, CameraNoise, CameraBrain, AnimatedCameraRig.
void registerTypes(TypeRegistry& types);

}  // namespace engine::camera
