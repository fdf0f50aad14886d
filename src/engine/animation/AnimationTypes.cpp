/*
 * Registers two asset types and two components under the names content gives them; a name changed
 * here no longer matches the one existing content was written with.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/LegacyAnimation.h"
#include "engine/core/TypeRegistry.h"

namespace engine::animation {

void registerAnimationTypes(TypeRegistry& types) {
  types.asset<AnimatorController>("AnimatorController");
  types.asset<AnimationClip>("AnimationClip");
  types.component<Animator>("Animator");
  types.component<LegacyAnimation>("LegacyAnimation");
}

}  // namespace engine::animation
