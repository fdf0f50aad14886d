/*
 * Ties the concrete UI component classes to their names in a registry that the caller owns.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PagedListView.h"
#include "engine/ui/Paginator.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WorldLabel.h"

namespace engine::ui {

// The strings are separate from the class names: renaming a class leaves content names as they
// are, while changing a string changes the name content must use. A new component needs its
// include above and a line here to be registered by this call.
void registerUiTypes(TypeRegistry& types) {
  types.component<RectTransform>("RectTransform");
  types.component<Canvas>("Canvas");
  types.component<CanvasGroup>("CanvasGroup");
  types.component<Image>("Image");
  types.component<Text>("Text");
  types.component<Button>("Button");
  types.component<Toggle>("Toggle");
  types.component<LayoutElement>("LayoutElement");
  types.component<RectMask>("RectMask");
  types.component<EventSystem>("EventSystem");
  types.component<PagedListView>("PagedListView");
  types.component<Paginator>("Paginator");
  types.component<WorldLabel>("WorldLabel");
}

}  // namespace engine::ui
