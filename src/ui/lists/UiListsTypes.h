#pragma once

namespace engine {
class TypeRegistry;
}

namespace OrbitEngine::UI {

// Registers the list module's components: "UIGrid". List boxes and item views are templates;
// each game box registers its own concrete types.
void registerUiListsTypes(engine::TypeRegistry& types);

}  // namespace OrbitEngine::UI
