#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the hero's components for content files.
void registerPlayerTypes(engine::TypeRegistry& types);
