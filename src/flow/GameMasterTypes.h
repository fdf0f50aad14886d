#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the level state machine and the in-run HUD pieces it talks to.
void registerGameMasterTypes(engine::TypeRegistry& types);
