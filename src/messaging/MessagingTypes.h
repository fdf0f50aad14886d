#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the channel, variable and item types for content files.
void registerMessagingTypes(engine::TypeRegistry& types);
