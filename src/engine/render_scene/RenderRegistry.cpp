/*
 * Gives access to the registry kept as a service of an engine.
 */
#include "engine/render_scene/RenderRegistry.h"

namespace engine {

RenderRegistry& RenderRegistry::of(Engine& e) { return e.service<RenderRegistry>(); }

}  // namespace engine
