/*
 * Checks a UI element that follows a world object. Each test places the hero, steps the engine so
 * that the label updates, then reads the label's pivot, visibility or scale. A position goes from
 * world to window pixels through a projection function, then to design units, and last gets the
 * screen offset.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "engine/ui/WorldLabel.h"

using namespace engine::ui;

namespace {

struct WorldLabelTest : uitest::UiFixture {
  engine::GameObject* hero = nullptr;
  WorldLabel* label = nullptr;
  WorldLabelTest() {
    // Half the 1080 x 1920 design space each way, so one window pixel is two design pixels.
    canvas->setScreenSize({540, 960});
    // A camera looking down +z: one world unit is 50 window pixels; nothing behind z = 0.
    UiContext::current().setWorldToScreen([](const glm::vec3& w) -> std::optional<glm::vec2> {
      if (w.z < 0.f) return std::nullopt;
      return glm::vec2(270.f + w.x * 50.f, 480.f - w.y * 50.f);
    });
    hero = &scene().createObject("Hero");
    auto& g = element("Power", nullptr, {0, 0}, {120, 60});
    g.addComponent<Image>();
    label = &g.addComponent<WorldLabel>();
    label->target = hero->transformRef();
    label->worldOffset = {0, 2, 0};
    label->screenOffset = {0, 10};
  }
  glm::vec2 pivot() { return label->getComponent<RectTransform>()->designPivot(); }
};

TEST_F(WorldLabelTest, FollowsTheProjectionOfItsTarget) {
  hero->transform().setPosition({1, 1, 5});
  engine.step(1 / 60.f);
  ASSERT_TRUE(label->isShown());
  // (1, 3, 5) -> window (320, 330) -> design (640, 660); then 10 up.
  EXPECT_NEAR(pivot().x, 640.f, 1e-3f);
  // Design y grows downwards while the screen offset points up, so 10 is subtracted: 660 - 10 =
  // 650.
  EXPECT_NEAR(pivot().y, 650.f, 1e-3f);
  EXPECT_EQ(collectDrawList(engine).commands.size(), 1u);
}

TEST_F(WorldLabelTest, HidesWhenItsTargetCannotBeSeenOrIsGone) {
  hero->transform().setPosition({0, 0, -1});
  engine.step(1 / 60.f);
  EXPECT_FALSE(label->isShown());
  EXPECT_TRUE(collectDrawList(engine).commands.empty());
  // The window centre is where the fixture first placed the element; a hidden label must not take
  // hits there either.
  EXPECT_TRUE(raycastAll(engine, {270, 480}).empty());

  hero->transform().setPosition({0, 0, 1});
  engine.step(1 / 60.f);
  EXPECT_TRUE(label->isShown());

  // The label still holds its reference to the hero, so the next step has to cope with a target
  // that no longer exists.
  engine.destroyImmediate(*hero);
  engine.step(1 / 60.f);
  EXPECT_FALSE(label->isShown());
  EXPECT_TRUE(collectDrawList(engine).commands.empty());
}

// 1.5 world units are 75 window pixels, 150 design pixels: the 60-pixel-tall element scales by 2.5.
TEST_F(WorldLabelTest, AWorldHeightScalesTheElementToItsSizeInTheWorld) {
  label->worldHeight = 1.5f;
  hero->transform().setPosition({0, 0, 5});
  engine.step(1 / 60.f);
  ASSERT_TRUE(label->isShown());
  EXPECT_NEAR(label->transform().localScale().x, 2.5f, 1e-4f);
  EXPECT_NEAR(label->transform().localScale().y, 2.5f, 1e-4f);
  label->worldHeight = 0.f;  // off: the element keeps the scale it has
  label->transform().setLocalScale({1, 1, 1});
  engine.step(1 / 60.f);
  EXPECT_EQ(label->transform().localScale(), glm::vec3(1.f));
}

TEST_F(WorldLabelTest, ALabelsOwnProjectionWins) {
  label->setProjection(
      [](const glm::vec3&) -> std::optional<glm::vec2> { return glm::vec2(0, 0); });
  engine.step(1 / 60.f);
  // The shared projection would put the point (0, 2, 0) at window (270, 380), design (540, 760).
  // The label's own one ignores the point and returns the window corner, which leaves just the 10
  // up.
  EXPECT_NEAR(pivot().x, 0.f, 1e-3f);
  EXPECT_NEAR(pivot().y, -10.f, 1e-3f);
}

}  // namespace
