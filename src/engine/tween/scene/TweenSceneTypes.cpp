/*
 * Registers the tween player under its content name, so that scene content can refer to it.
 */
#include "engine/tween/scene/TweenSceneTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/tween/scene/TweenPlayer.h"

namespace engine::tween {

void registerTweenSceneTypes(TypeRegistry& types) { types.component<TweenPlayer>("TweenPlayer"); }

}  // namespace engine::tween
