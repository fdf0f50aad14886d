#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the track's components for content files.
void registerTrackTypes(engine::TypeRegistry& types);
