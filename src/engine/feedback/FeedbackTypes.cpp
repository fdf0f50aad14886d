/*
 * Makes the feedback player available to content by registering its component class under a name.
 */
#include "engine/feedback/FeedbackTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/feedback/FeedbackPlayer.h"

namespace engine::feedback {

void registerFeedbackTypes(TypeRegistry& types) {
  types.component<FeedbackPlayer>("FeedbackPlayer");
}

}  // namespace engine::feedback
