#pragma once

namespace engine {
class TypeRegistry;
}

namespace OrbitEngine::UI {

// Content names: components "UIElement", "EzButton", "FeedBackAction", "ImageSpritePicker",
// "VariantStyleObject", "BoxDialog", "BoxMessage", "BackPressDispatcher", "TweenBehavior";
// asset "TweenAsset". Panels with tween players need engine::tween::registerTweenSceneTypes too.
void registerUiFrameworkTypes(engine::TypeRegistry& types);

}  // namespace OrbitEngine::UI
