/*
 * Declares the call that adds the camera types to a type registry.
 */
#pragma once
#include "engine/core/TypeRegistry.h"

void registerCameraTypes(engine::TypeRegistry& types);
