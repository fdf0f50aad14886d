/*
 * Registers the grid component under the content name "UIGrid".
 */
#include "ui/lists/ListTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/lists/UIGrid.h"

namespace OrbitEngine::UI {

void registerListTypes(engine::TypeRegistry& types) { types.component<UIGrid>("UIGrid"); }

}  // namespace OrbitEngine::UI
