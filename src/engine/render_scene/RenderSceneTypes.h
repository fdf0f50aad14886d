#pragma once

namespace engine {

class TypeRegistry;

// Registers the render components under their content names: "MeshRenderer", "Camera",
// "Light", "RenderSettings", "VisibilityOptimizer".
void registerRenderSceneTypes(TypeRegistry& types);

}  // namespace engine
