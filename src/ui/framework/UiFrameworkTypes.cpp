/*
 * Binds the type names used in content to the C++ classes of the UI framework. The strings are
 * independent of class names and namespaces, so a class can be renamed freely, while changing a
 * string breaks content that uses it.
 */
#include "ui/framework/UiFrameworkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/framework/BackPressDispatcher.h"
#include "ui/framework/BoxDialog.h"
#include "ui/framework/BoxMessage.h"
#include "ui/framework/EzButton.h"
#include "ui/framework/FeedBackAction.h"
#include "ui/framework/ImageSpritePicker.h"
#include "ui/framework/TweenAsset.h"
#include "ui/framework/TweenBehavior.h"
#include "ui/framework/UIElement.h"
#include "ui/framework/VariantStyleObject.h"

namespace OrbitEngine::UI {

void registerUiFrameworkTypes(engine::TypeRegistry& types) {
  types.component<UIElement>("UIElement");
  types.component<EzButton>("EzButton");
  types.component<FeedBackAction>("FeedBackAction");
  types.component<ImageSpritePicker>("ImageSpritePicker");
  types.component<VariantStyleObject>("VariantStyleObject");
  types.component<Runner::Core::UI::BoxDialog>("BoxDialog");
  types.component<Runner::Core::UI::BoxMessage>("BoxMessage");
  types.component<BackPressDispatcher>("BackPressDispatcher");
  types.component<OrbitEngine::Tween::TweenBehavior>("TweenBehavior");
  // Registered as an asset, not a component: panels refer to it through tweenShow and tweenClose
  // and clone its record.
  types.asset<OrbitEngine::Tween::TweenAsset>("TweenAsset");
}

}  // namespace OrbitEngine::UI
