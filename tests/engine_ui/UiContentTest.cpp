/*
 * Turns a JSON object template into a live UI tree and reads the result back through the
 * components. The text is parsed into a template, the template is instantiated, and plain values,
 * enum names, nested colours and references between objects are each checked on the tree. A second
 * instantiation, this time from the live tree, checks that fields survive copying.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PagedListView.h"
#include "engine/ui/Paginator.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

using namespace engine::ui;

namespace {

TEST(UiContentTest, UiTemplatesReadTheirFieldsAndReferences) {
  engine::Engine engine;
  // The template names its components by strings such as "Canvas", so the UI types are registered
  // before it is parsed or instantiated.
  registerUiTypes(engine.types());
  // List refers to Dots, which comes after it among the children, so the reference has to be
  // resolved once both objects exist.
  auto t = engine::parseTemplate("Shop", "shop.json", R"({"object": {
    "name": "Shop",
    "components": [{"type": "Canvas", "sortingOrder": 3, "scaleMode": "Expand"}, {"type": "CanvasGroup", "alpha": 0.5}],
    "children": [
      {"name": "Buy", "position": [10, 20, 0],
       "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 120]},
         {"type": "Image", "sprite": "btn", "colour": [1, 0.5, 0, 1], "imageType": "Filled", "fillMethod": "Radial360",
          "fillOrigin": 2, "fillAmount": 0.25},
         {"type": "Button", "interactable": false, "targetGraphic": {"object": "Buy"},
          "colors": {"pressedColor": [0.5, 0.5, 0.5, 1]}}]},
      {"name": "Title", "components": [{"type": "RectTransform"},
         {"type": "Text", "text": "txt/title", "localize": true, "fontSize": 64, "alignment": "UpperLeft"}]},
      {"name": "List", "components": [{"type": "RectTransform"},
         {"type": "PagedListView", "paginator": {"object": "Dots"}, "swipeThreshold": 0.3}]},
      {"name": "Dots", "components": [{"type": "RectTransform"}, {"type": "Paginator", "spacing": 50}]}
    ]}})");
  auto& shop = engine::instantiate(*t);
  auto* c = shop.getComponent<Canvas>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->sortingOrder, 3);
  EXPECT_EQ(c->scaleMode, CanvasScaleMode::Expand);
  EXPECT_NE(shop.getComponent<RectTransform>(), nullptr);  // a canvas brings its own
  EXPECT_FLOAT_EQ(shop.getComponent<CanvasGroup>()->alpha, 0.5f);

  auto& buy = shop.transform().find("Buy")->gameObject();
  auto* rt = buy.getComponent<RectTransform>();
  EXPECT_EQ(rt->anchorMax, glm::vec2(1, 0));
  // The object's "position" of [10, 20, 0] is read back as the anchored position (10, 20) of its
  // RectTransform.
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(10, 20));
  auto* img = buy.getComponent<Image>();
  EXPECT_EQ(img->imageType, ImageType::Filled);
  EXPECT_EQ(img->fillMethod, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
  auto* b = buy.getComponent<Button>();
  EXPECT_FALSE(b->interactable);
  // The template names only the object "Buy"; the field ends up pointing to that object's Image,
  // not to the object itself.
  EXPECT_EQ(b->targetGraphic.get(), img);
  EXPECT_EQ(b->colors.pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  // Only pressedColor is given, so normalColor must keep its default, white.
  EXPECT_EQ(b->colors.normalColor, glm::vec4(1));

  auto* text = shop.transform().find("Title")->gameObject().getComponent<Text>();
  EXPECT_TRUE(text->localize);
  EXPECT_EQ(text->alignment, TextAnchor::UpperLeft);
  auto* list = shop.transform().find("List")->gameObject().getComponent<PagedListView>();
  EXPECT_EQ(list->paginator.get(),
            shop.transform().find("Dots")->gameObject().getComponent<Paginator>());
  EXPECT_FLOAT_EQ(list->swipeThreshold, 0.3f);

  // A copy of a live tree keeps the fields.
  auto& copy = engine::instantiate(shop);
  EXPECT_EQ(copy.transform().find("Buy")->gameObject().getComponent<Image>()->sprite, "btn");
  EXPECT_EQ(copy.transform().find("Buy")->gameObject().getComponent<RectTransform>()->sizeDelta,
            glm::vec2(0, 120));
}

}  // namespace
