/*
 * Enters the feedback player in the given type registry as a component, under its content name.
 */
#include "engine/feedback/RegisterTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace engine::feedback {

void registerTypes(TypeRegistry& types) { types.component<FeedbackPlayer>("FeedbackPlayer"); }

}  // namespace engine::feedback
