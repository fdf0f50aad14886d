/*
 * Builds small UI trees on the fixture's canvas and checks the draw commands collected from them.
 * Each test calls draw() after changing the tree, and the list it returns is a snapshot of that
 * moment. Expected rectangles are in design pixels with y pointing down, while element positions
 * count upwards from the centre of the 1080 x 1920 design canvas, at (540, 960).
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

using namespace engine::ui;
using uitest::expectRect;

namespace {

struct DrawListTest : uitest::UiFixture {
  DrawList draw() { return collectDrawList(engine); }
};

TEST_F(DrawListTest, CommandsFollowTheHierarchyWithGroupAlphaAndTints) {
  auto& panel = element("Panel", nullptr, {0, 0}, {400, 400});
  // Command 0. The group's alpha multiplies the image's own: 0.8 * 0.5 = 0.4.
  auto& bg = panel.addComponent<Image>();
  bg.colour = {1, 0, 0, 0.8f};
  auto& group = panel.addComponent<CanvasGroup>();
  group.alpha = 0.5f;
  // A position of +100 is upwards, so the bar's centre is at y 960 - 100 = 860 and its 40 pixels
  // of height run from 840 to 880.
  auto& bar = element("Bar", &panel, {0, 100}, {300, 40});
  auto& fill = bar.addComponent<Image>();
  fill.sprite = "bar";
  fill.imageType = ImageType::Filled;
  fill.fillMethod = FillMethod::Radial180;
  fill.fillOrigin = FillOrigin::Top180;
  // Amounts above 1 are clamped, so the command carries 1.0.
  fill.setFillAmount(1.7f);
  auto& label = element("Label", &panel, {0, -100}, {300, 60});
  auto& text = label.addComponent<Text>();
  text.text = "Claim";
  text.fontSize = 50;
  text.alignment = TextAnchor::LowerRight;
  label.transform().setLocalScale({2, 2, 1});
  auto& inner = element("Inner", &panel);
  // Nested groups multiply, so Inner ends at 0.5 * 0.5 = 0.25. The tint scales the red channel to
  // 0.5 as well.
  inner.addComponent<CanvasGroup>().alpha = 0.5f;
  inner.addComponent<Image>().setTint({0.5f, 0.5f, 0.5f, 1.f});

  const DrawList list = draw();
  ASSERT_EQ(list.commands.size(), 4u);
  const auto& c0 = list.commands[0];
  EXPECT_EQ(c0.objectId, panel.instanceId());
  expectRect(c0.rect, {340, 760}, {740, 1160});
  EXPECT_NEAR(c0.colour.a, 0.4f, 1e-5f);
  EXPECT_FALSE(c0.filled);

  const auto& c1 = list.commands[1];
  EXPECT_EQ(c1.sprite, "bar");
  EXPECT_TRUE(c1.filled);
  EXPECT_EQ(c1.fillMethod, FillMethod::Radial180);
  EXPECT_EQ(c1.fillOrigin, 2);
  EXPECT_FLOAT_EQ(c1.fillAmount, 1.f);
  expectRect(c1.rect, {390, 840}, {690, 880});

  const auto& c2 = list.commands[2];
  EXPECT_EQ(c2.kind, DrawCommand::Kind::Text);
  EXPECT_EQ(c2.text, "Claim");
  EXPECT_FLOAT_EQ(c2.fontSize, 100.f);  // scaled with its element
  EXPECT_EQ(c2.alignment, TextAnchor::LowerRight);
  EXPECT_FLOAT_EQ(c2.groupAlpha, 0.5f);

  const auto& c3 = list.commands[3];
  EXPECT_FLOAT_EQ(c3.groupAlpha, 0.25f);
  EXPECT_NEAR(c3.colour.r, 0.5f, 1e-5f);
  EXPECT_NEAR(c3.colour.a, 0.25f, 1e-5f);
}

TEST_F(DrawListTest, HiddenInactiveInvisibleAndMaskedAway) {
  auto& viewport = element("Viewport", nullptr, {0, 0}, {200, 200});
  // The viewport has a mask but no graphic, so it clips its children without adding a command of
  // its own.
  viewport.addComponent<RectMask>();
  element("Inside", &viewport, {50, 0}).addComponent<Image>();
  // Spans x 890 to 990 while the mask ends at 640, so the whole image is dropped instead of being
  // sent with a clip.
  element("Outside", &viewport, {400, 0}).addComponent<Image>();
  auto& off = element("Off", &viewport);
  off.addComponent<Image>();
  off.setActive(false);
  auto& hidden = element("Hidden", &viewport);
  hidden.addComponent<Image>();
  hidden.getComponent<RectTransform>()->setHidden(true);
  element("Clear", &viewport).addComponent<Image>().colour.a = 0.f;
  auto& disabled = element("Disabled", &viewport).addComponent<Image>();
  disabled.setEnabled(false);

  const DrawList list = draw();
  // Inside is the one child left; the other five are each ruled out for a different reason.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_TRUE(list.commands[0].clipped);
  expectRect(list.commands[0].clip, {440, 860}, {640, 1060});
  expectRect(list.commands[0].rect, {540, 910}, {640, 1010});
}

TEST_F(DrawListTest, LocalizedTextIsDrawnInTheCurrentLanguage) {
  auto& t = element("Title").addComponent<Text>();
  t.text = "txt/claim_now";
  t.localize = true;
  auto& loc = UiContext::current().localization();
  loc.setTerms("en", {{"txt/claim_now", "Claim now!"}});
  // Translation happens while the list is collected, so a fresh draw() picks up new terms without
  // touching the component.
  EXPECT_EQ(draw().commands.at(0).text, "Claim now!");
  loc.setTerms("fr", {{"txt/claim_now", "Récupérer !"}});
  EXPECT_EQ(draw().commands.at(0).text, "Récupérer !");
  t.text = "txt/unknown";
  // A term without an entry is drawn as it stands.
  EXPECT_EQ(draw().commands.at(0).text, "txt/unknown");
}

TEST_F(DrawListTest, ReportsTheCanvasMapping) {
  canvas->setScreenSize({540, 960});
  const DrawList list = draw();
  EXPECT_FLOAT_EQ(list.scale, 0.5f);
  EXPECT_EQ(list.offset, glm::vec2(0.f));
}

}  // namespace
