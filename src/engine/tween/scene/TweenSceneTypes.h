#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::tween {

// Content names: component "TweenPlayer". Animation kinds live in PropertyAnimationKinds.
void registerTweenSceneTypes(TypeRegistry& types);

}  // namespace engine::tween
