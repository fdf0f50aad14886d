#pragma once
#include "engine/core/MaterialProperties.h"

namespace engine::feedback {
// Flashes work on the object's material properties.
using IMaterialTarget = engine::IMaterialProperties;
}  // namespace engine::feedback
