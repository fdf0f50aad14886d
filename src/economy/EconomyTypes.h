#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the upgrade panels, the combo messages and the winning coins for content files.
void registerEconomyTypes(engine::TypeRegistry& types);
