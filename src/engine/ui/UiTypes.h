#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::ui {

// Registers the UI components under their content names: "RectTransform", "Canvas",
// "CanvasGroup", "Image", "Text", "Button", "Toggle", "LayoutElement", "RectMask",
// "EventSystem", "PagedListView", "Paginator", "WorldLabel".
void registerUiTypes(TypeRegistry& types);

}  // namespace engine::ui
