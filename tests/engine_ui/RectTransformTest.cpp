/*
 * Checks how anchors, pivots, sizes, scale and rotation turn into rectangles in design pixels, and
 * how the canvas maps those to window pixels and back. Anchors, pivots and positions have y
 * pointing up, while design and window coordinates have y pointing down from the top left, so
 * expected values flip the vertical sign. Rectangles are read straight after a change, without
 * stepping the engine.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/UiTree.h"

using namespace engine::ui;
using uitest::expectRect;

namespace {

struct RectTransformTest : uitest::UiFixture {};

TEST_F(RectTransformTest, AnchorsPlaceElementsInTheCanvas) {
  struct Case {
    const char* what;
    // With y up, a position of (100, 300) puts the centre at (540 + 100, 960 - 300) = (640, 660).
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
    glm::vec2 min, max;  // design pixels, y down
  };
  // When anchors are apart, sizeDelta is added to the span between them. For the stretched case
  // the width is 1080 - 40 = 1040 and the centre x 540 - 10 = 530, giving 10 to 1050. The height
  // is 1920 - 60 = 1860 around y 970, giving 40 to 1900.
  const Case cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {200, 100}, {0, 0}, {440, 910}, {640, 1010}},
      {"moved up and right",
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {200, 100},
       {100, 300},
       {540, 610},
       {740, 710}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {20, -30}, {20, 30}, {120, 80}},
      {"bottom-right corner",
       {1, 0},
       {1, 0},
       {1, 0},
       {100, 50},
       {-10, 10},
       {970, 1860},
       {1070, 1910}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {-40, -60},
       {-10, -10},
       {10, 40},
       {1050, 1900}},
      {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 200}, {0, 0}, {0, 1720}, {1080, 1920}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto& rt = *element(c.what).getComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.sizeDelta = c.sizeDelta;
    rt.setAnchoredPosition(c.position);
    expectRect(rt.designRect(), c.min, c.max);
  }
}

TEST_F(RectTransformTest, OffsetsAndSizeKeepTheAnchors) {
  auto& rt = *element("Panel").getComponent<RectTransform>();
  rt.setAnchors({0, 0}, {1, 1});
  rt.setOffsets({10, 20}, {-30, -40});  // left 10, bottom 20, right 30, top 40
  expectRect(rt.designRect(), {10, 40}, {1050, 1900});
  // The anchors span the whole canvas, so sizeDelta has to become 500 - 1080 = -580 by 800 - 1920
  // = -1120 for the size to come out right.
  rt.setSize({500, 800});
  EXPECT_NEAR(rt.size().x, 500.f, 1e-3f);
  EXPECT_NEAR(rt.size().y, 800.f, 1e-3f);
  EXPECT_EQ(rt.anchorMax, glm::vec2(1, 1));
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsMoveScaleAndRotation) {
  auto& parent = element("Parent", nullptr, {100, 0}, {400, 400});
  auto& child = element("Child", &parent, {0, 0}, {100, 50});
  child.getComponent<RectTransform>()->setAnchors({1, 1}, {1, 1});  // parent's top-right corner
  // The parent's centre is (640, 960), so its top-right corner is (840, 760) and the child is
  // centred there.
  expectRect(child.getComponent<RectTransform>()->designRect(), {790, 735}, {890, 785});

  parent.transform().setLocalScale({2, 2, 1});
  // The corner is now 400 away from the parent's centre, at (1040, 560), and the child itself
  // doubles to 200 x 100.
  expectRect(child.getComponent<RectTransform>()->designRect(), {940, 510}, {1140, 610});

  parent.transform().setLocalScale({1, 1, 1});
  parent.transform().setLocalEulerAngles({0, 0, 90});  // counter-clockwise on screen
  // The corner (200, 200) from the parent's centre turns to (-200, 200).
  auto* crt = child.getComponent<RectTransform>();
  // The turned corner is at (440, 760). designRect() gives the upright box around the turned
  // child, so 100 x 50 becomes 50 wide and 100 high.
  expectRect(crt->designRect(), {415, 710}, {465, 810});
  EXPECT_TRUE(crt->containsDesignPoint({440, 760}));
  EXPECT_FALSE(crt->containsDesignPoint({840, 760}));

  DrawCommand c;
  auto f = crt->frame();
  // Splits the frame into an upright rectangle plus an angle, unlike designRect(), which would
  // report a width of 50 here.
  placeInDesign(c, f.toDesign, f.rect);
  EXPECT_NEAR(c.rotationDegrees, 90.f, 1e-3f);
  EXPECT_NEAR(c.rect.width(), 100.f, 1e-3f);  // unrotated size, turned by the renderer
}

TEST_F(RectTransformTest, CanvasScalesToFitTheWindow) {
  struct Case {
    const char* what;
    glm::vec2 window;
    CanvasScaleMode mode;
    float scale;
    glm::vec2 offset;
    glm::vec2 cornerWindowMin, cornerWindowMax;  // a 100 x 100 element in the top-right corner
  };
  // In landscape the height limits the scale: 1080 / 1920 = 0.5625. The canvas is 607.5 wide and
  // the rest is shared: (1920 - 607.5) / 2 = 656.25. Fit keeps the corner at 656.25 + 607.5 =
  // 1263.75. Expand has the same scale and offset but lets the root reach the window's edge at
  // 1920.
  const Case cases[] = {
      {"half-size portrait", {540, 960}, CanvasScaleMode::Fit, 0.5f, {0, 0}, {490, 0}, {540, 50}},
      {"landscape, fitted",
       {1920, 1080},
       CanvasScaleMode::Fit,
       0.5625f,
       {656.25f, 0},
       {1207.5f, 0},
       {1263.75f, 56.25f}},
      {"landscape, expanded",
       {1920, 1080},
       CanvasScaleMode::Expand,
       0.5625f,
       {656.25f, 0},
       {1863.75f, 0},
       {1920, 56.25f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    canvas->scaleMode = c.mode;
    canvas->setScreenSize(c.window);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(canvas->windowOffset().x, c.offset.x, 1e-3f);
    EXPECT_NEAR(canvas->windowOffset().y, c.offset.y, 1e-3f);

    auto& g = element(std::string("Corner ") + c.what);
    auto& rt = *g.getComponent<RectTransform>();
    rt.setAnchors({1, 1}, {1, 1});
    rt.pivot = {1, 1};
    const Rect d = rt.designRect();
    expectRect({canvas->designToWindow(d.min), canvas->designToWindow(d.max)}, c.cornerWindowMin,
               c.cornerWindowMax);
    // Window points map back onto the same element.
    g.addComponent<Image>();
    // Takes a window point, here the middle of the expected corner square, so this checks the way
    // back from window to design. The first hit is the topmost.
    auto hits = raycastAll(engine, (c.cornerWindowMin + c.cornerWindowMax) * 0.5f);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, &g);
    // The next case puts its element in the same corner, so this one must not stay as a target.
    g.setActive(false);
  }
}

TEST_F(RectTransformTest, ContextScreenSizeAppliesToCanvasesWithoutTheirOwn) {
  // The fixture's canvas has no size of its own here, so it takes the context's: 540 / 1080 = 0.5,
  // and window x 270 maps to 540.
  UiContext::current().setScreenSize({540, 960});
  EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f);
  EXPECT_EQ(canvas->windowToDesign({270, 480}), uitest::kCentre);
}

TEST_F(RectTransformTest, DesignPositionMovesThePivotThere) {
  auto& parent = element("Parent", nullptr, {-200, 100}, {300, 300});
  parent.transform().setLocalScale({0.5f, 0.5f, 1});
  auto& rt = *element("Label", &parent).getComponent<RectTransform>();
  rt.setAnchors({0, 0}, {0, 0});
  // The half-size parent covers x 265 to 415 and y 785 to 935, so the anchor is at (265, 935).
  // Reaching (700, 300) takes a local offset of (435 / 0.5, 635 / 0.5) = (870, 1270), since the
  // parent's scale has to be divided out.
  rt.setDesignPosition({700, 300});
  EXPECT_NEAR(rt.designPivot().x, 700.f, 1e-3f);
  EXPECT_NEAR(rt.designPivot().y, 300.f, 1e-3f);
}

TEST_F(RectTransformTest, ElementsOutsideAnyCanvasUseTheDesignCanvas) {
  auto& g = scene().createObject("Loose");
  auto& rt = g.addComponent<RectTransform>();
  // Without a canvas above it, the element stretches over the 1080 x 1920 design size, and
  // rootCanvas() stays null.
  rt.stretchToParent();
  expectRect(rt.designRect(), {0, 0}, {1080, 1920});
  EXPECT_EQ(rt.rootCanvas(), nullptr);
}

TEST_F(RectTransformTest, NativeSizeAndPreservedAspectUseTheSpriteSizes) {
  // Sprite sizes come from this callback. An empty result means the size is unknown, in which case
  // setNativeSize() returns false and leaves the element as it was.
  UiContext::current().setSpriteSizeLookup([](const std::string& s) -> std::optional<glm::vec2> {
    if (s == "coin") return glm::vec2(64, 32);
    return std::nullopt;
  });
  auto& g = element("Icon", nullptr, {0, 0}, {200, 200});
  auto& img = g.addComponent<Image>();
  img.sprite = "unknown";
  EXPECT_FALSE(img.setNativeSize());
  EXPECT_EQ(g.getComponent<RectTransform>()->size(), glm::vec2(200, 200));

  img.sprite = "coin";
  img.preserveAspect = true;
  // rect() is local, measured from the pivot, so the result has negative corners. A width of 200
  // at 2:1 gives a height of 100.
  const Rect drawn = img.drawnRect(g.getComponent<RectTransform>()->rect());
  expectRect(drawn, {-100, -50}, {100, 50});  // 2:1 fitted in the square, centred by the pivot

  EXPECT_TRUE(img.setNativeSize());
  EXPECT_EQ(g.getComponent<RectTransform>()->size(), glm::vec2(64, 32));
}

}  // namespace
