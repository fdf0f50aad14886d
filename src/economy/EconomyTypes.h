#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the upgrade panels, the combo messages, the winning coins and the end-of-level
// stand-in for content files.
void registerEconomyTypes(engine::TypeRegistry& types);
