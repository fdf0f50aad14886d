/*
 * Ties component classes to the names by which content refers to them.
 */
#include "engine/render_scene/RenderSceneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render_scene/Camera.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/render_scene/VisibilityOptimizer.h"

namespace engine {

void registerRenderSceneTypes(TypeRegistry& t) {
  t.component<MeshRenderer>("MeshRenderer");
  t.component<Camera>("Camera");
  t.component<Light>("Light");
  // The name differs from the class, since RenderSettings in C++ is the engine-wide struct this
  // component fills.
  t.component<RenderSettingsComponent>("RenderSettings");
  t.component<VisibilityOptimizer>("VisibilityOptimizer");
}

}  // namespace engine
