#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the channel and variable types for content files.
void registerMessagingTypes(engine::TypeRegistry& types);
