#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

using namespace engine::ui;

namespace {

// A label board standing in the world: 200 x 100 design pixels of 0.01 world units each, seen
// by a camera whose window pixels shrink with the distance z (100 pixels a unit at z = 1).
struct WorldCanvasTest : uitest::UiFixture {
  engine::GameObject* board = nullptr;
  Text* text = nullptr;
  WorldCanvasTest() {
    canvasObject->setActive(false);  // only the board draws
    UiContext::current().setScreenSize({1080, 1920});
    UiContext::current().setWorldToScreen([](const glm::vec3& w) -> std::optional<glm::vec2> {
      if (w.z <= 0.f) return std::nullopt;
      return glm::vec2(540.f + w.x * 100.f / w.z, 960.f - w.y * 100.f / w.z);
    });
    board = &scene().createObject("Board");
    board->transform().setLocalScale(glm::vec3(0.01f));
    auto& c = board->addComponent<Canvas>();
    c.renderMode = CanvasRenderMode::WorldSpace;
    board->getComponent<RectTransform>()->sizeDelta = {200.f, 100.f};
    auto& label = scene().createObject("Label", &board->transform());
    label.addComponent<RectTransform>().stretchToParent();
    text = &label.addComponent<Text>();
    text->text = "x2";
    text->fontSize = 50.f;
  }
  std::vector<DrawCommand> commands() { return collectDrawList(engine).commands; }
};

TEST_F(WorldCanvasTest, ABoardIsDrawnWhereItStandsAndShrinksWithDistance) {
  struct Case {
    glm::vec3 at;
    glm::vec2 centre;
    float scale;  // screen pixels per board pixel
  };
  // A board pixel is 0.01 units; at z = 1 a unit is 100 pixels, at z = 2 fifty.
  for (const Case c :
       {Case{{0.f, 0.f, 1.f}, {540.f, 960.f}, 1.f}, Case{{2.f, 1.f, 2.f}, {640.f, 910.f}, 0.5f}}) {
    board->transform().setPosition(c.at);
    const auto list = commands();
    ASSERT_EQ(list.size(), 1u);
    const auto& cmd = list.front();
    EXPECT_NEAR(cmd.rect.centre().x, c.centre.x, 1e-2f);
    EXPECT_NEAR(cmd.rect.centre().y, c.centre.y, 1e-2f);
    EXPECT_NEAR(cmd.rect.size().x, 200.f * c.scale, 1e-2f);
    EXPECT_NEAR(cmd.fontSize, 50.f * c.scale, 1e-2f);
  }
}

TEST_F(WorldCanvasTest, ABoardOutOfSightOrWithoutACameraIsNotDrawn) {
  board->transform().setPosition({0.f, 0.f, -1.f});
  EXPECT_TRUE(commands().empty());
  board->transform().setPosition({0.f, 0.f, 1.f});
  EXPECT_EQ(commands().size(), 1u);
  UiContext::current().setWorldToScreen({});
  EXPECT_TRUE(commands().empty());
}

}  // namespace
