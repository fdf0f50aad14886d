/*
 * Passes a scene name to the engine's loader in Single mode.
 */
#include "flow/OpenSceneManager.h"

#include "engine/core/Engine.h"

void OpenSceneManager::OpenScene(const std::string& name) {
  engine::Engine::get().scenes().loadScene(name, engine::LoadSceneMode::Single);
}
