#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the game-flow components for content files.
void registerFlowTypes(engine::TypeRegistry& types);
