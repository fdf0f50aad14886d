#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::feedback {

// Content names: component "FeedbackPlayer". Element kinds live in FeedbackKinds.
void registerFeedbackTypes(TypeRegistry& types);

}  // namespace engine::feedback
