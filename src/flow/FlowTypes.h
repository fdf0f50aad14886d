#pragma once
#include "engine/core/TypeRegistry.h"

// Registers the game-flow components for content files: "GameManager", "SceneManager",
// "OnTapToPlayButton", "GameMaster", "HudManager", "UIControllerIngame".
void registerFlowTypes(engine::TypeRegistry& types);
