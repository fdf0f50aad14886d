/*
 * Makes UIGrid known to the engine's type registry under the name "UIGrid".
 */
#include "ui/lists/UiListsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/lists/UIGrid.h"

namespace OrbitEngine::UI {

void registerUiListsTypes(engine::TypeRegistry& types) { types.component<UIGrid>("UIGrid"); }

}  // namespace OrbitEngine::UI
