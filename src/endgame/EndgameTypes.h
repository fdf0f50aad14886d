#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the endgame area's components for content files.
void registerEndgameTypes(engine::TypeRegistry& types);
