#pragma once
#include "engine/core/TypeRegistry.h"

// Registers every component and asset type of the game, so content files can name them.
// Each game module adds its own registration call here.
void registerGameTypes(engine::TypeRegistry& types);
