#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the catalogue and configuration records for content files: "BaseItem",
// "CategoryItem", "CharacterItem", "DatabaseItem", "GameConfig".
void registerCoreTypes(engine::TypeRegistry& types);
