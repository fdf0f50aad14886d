#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::animation {

// Content names: assets "AnimatorController", "AnimationClip"; components "Animator",
// "LegacyAnimation".
void registerAnimationTypes(TypeRegistry& types);

}  // namespace engine::animation
