#pragma once
#include "engine/core/MaterialProperties.h"

namespace engine::tween {
// Material tweens work on the object's material properties.
using IMaterialProperties = engine::IMaterialProperties;
}  // namespace engine::tween
