/*
 * Draws small UI lists through the real renderer and checks single pixels of the resulting image.
 * Each test starts from a black frame, adds to its UI list, draws it and reads the picture back.
 * The window is a quarter of the design size, so design coordinates divided by 4 give the pixels
 * to look at.
 */
#include "GlFixture.h"
#include "engine/render/RenderFrame.h"

using namespace engine::render;

namespace {

// The opaque black background lets a pixel that nothing painted pass isBlack.
RenderFrame blank() {
  RenderFrame f;
  f.camera.clearColour = {0, 0, 0, 1};
  return f;
}

// The limits leave room for rounding, and a half-covered edge pixel may be neither blue nor black.
// The tests therefore probe a few pixels away from edges.
bool isBlue(glm::u8vec4 c) { return c.b > 200 && c.r < 40 && c.g < 40; }
bool isBlack(glm::u8vec4 c) { return c.r < 10 && c.g < 10 && c.b < 10; }

}  // namespace

class UiRenderTest : public GlFixture {};

TEST_F(UiRenderTest, DesignSpaceRectLandsAtTheScaledPlace) {
  // 270 x 480 is a quarter of 1080 x 1920: design (100,1600)-(300,1800) is
  // window (25,400)-(75,450).
  RenderFrame f = blank();
  f.ui.rect(UiRect{{100, 1600}, {300, 1800}}, {0, 0, 1, 1});
  const Image img = draw(f);
  EXPECT_TRUE(isBlue(img.at(50, 425)));
  // This probe and the next lie 2 pixels inside opposite corners; the black ones lie 3 pixels
  // outside each side. A wrong scale or offset shifts at least one of them across an edge.
  EXPECT_TRUE(isBlue(img.at(27, 402)));
  EXPECT_TRUE(isBlue(img.at(73, 448)));
  EXPECT_TRUE(isBlack(img.at(22, 425)));
  EXPECT_TRUE(isBlack(img.at(78, 425)));
  EXPECT_TRUE(isBlack(img.at(50, 397)));
  EXPECT_TRUE(isBlack(img.at(50, 453)));
}

TEST_F(UiRenderTest, FillClipAndRotation) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*build)(UiDrawList&);
    glm::ivec2 on, off;  // window pixels that must be blue / black
  };
  // Design rect (0,0)-(400,400) is window (0,0)-(100,100).
  const Case cases[] = {
      {"horizontal fill from the left",
       [](UiDrawList& l) {
         UiImage i;
         i.rect = {{0, 0}, {400, 400}};
         i.colour = {0, 0, 1, 1};
         i.fillAmount = 0.5f;
         l.image(i);
       },
       {25, 50},
       {75, 50}},
      {"vertical fill from the bottom",
       [](UiDrawList& l) {
         UiImage i;
         i.rect = {{0, 0}, {400, 400}};
         i.colour = {0, 0, 1, 1};
         // From the bottom, 0.3 of 400 covers design y 280 to 400, which is window y 70 to 100.
         // Row 90 is therefore blue and row 40 black.
         i.fillAmount = 0.3f;
         i.fillMethod = UiFillMethod::Vertical;
         i.fillOrigin = UiFillOrigin::Bottom;
         l.image(i);
       },
       {50, 90},
       {50, 40}},
      {"radial quarter from the top, clockwise",
       [](UiDrawList& l) {
         UiImage i;
         i.rect = {{0, 0}, {400, 400}};
         i.colour = {0, 0, 1, 1};
         i.fillAmount = 0.25f;
         i.fillMethod = UiFillMethod::Radial360;
         i.fillOrigin = UiFillOrigin::Top;
         l.image(i);
       },
       {75, 25},
       {25, 25}},
      {"clip rect cuts",
       [](UiDrawList& l) {
         // The clip ends at design x 200, window x 50, so it cuts the full-width rect between the
         // two probes.
         l.pushClip({{0, 0}, {200, 400}});
         l.rect({{0, 0}, {400, 400}}, {0, 0, 1, 1});
         l.popClip();
       },
       {25, 50},
       {75, 50}},
      {"rotated 45 degrees leaves the corners",
       [](UiDrawList& l) {
         UiImage i;
         i.rect = {{0, 0}, {400, 400}};
         i.colour = {0, 0, 1, 1};
         // Turned about its centre, window (50,50), the square becomes a diamond reaching about
         // 70.7 pixels along each axis. The point (5,5) is 45 + 45 = 90 away by that measure and
         // stays black, while (50,5) is only 45 away.
         i.rotationDegrees = 45.f;
         l.image(i);
       },
       {50, 5},
       {5, 5}},
  };
  for (const Case& c : cases) {
    RenderFrame f = blank();
    c.build(f.ui);
    const Image img = draw(f);
    EXPECT_TRUE(isBlue(img.at(c.on.x, c.on.y))) << c.name;
    EXPECT_TRUE(isBlack(img.at(c.off.x, c.off.y))) << c.name;
  }
}

TEST_F(UiRenderTest, TextIsDrawnInsideItsBoxAndMeasured) {
  RenderFrame f = blank();
  UiText t;
  t.text = "SCORE 120";
  t.rect = {{40, 800}, {1040, 1000}};  // window (10,200)-(260,250)
  t.size = 120;
  t.colour = {1, 1, 1, 1};
  f.ui.text(t);
  const Image img = draw(f);
  int inside = 0, outside = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // The text is white, so red alone tells lit pixels from the background. Faint edge pixels
      // are not counted.
      if (img.at(x, y).r <= 128) continue;
      const bool in = x >= 10 && x < 260 && y >= 200 && y < 250;
      ++(in ? inside : outside);
    }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);

  const glm::vec2 small = renderer_->measureText("SCORE 120", 50);
  const glm::vec2 big = renderer_->measureText("SCORE 120", 100);
  EXPECT_GT(small.x, 100.f);
  EXPECT_NEAR(big.x / small.x, 2.f, 0.1f);
  EXPECT_FLOAT_EQ(big.y, 100.f);
  // Two lines at size 50 are 2 x 50 = 100 high. The wrapped text below must likewise reach 100,
  // which proves that it broke into at least two lines.
  EXPECT_FLOAT_EQ(renderer_->measureText("a\nb", 50).y, 100.f);
  const glm::vec2 wrapped = renderer_->measureText("one two three four", 50, 200);
  EXPECT_LE(wrapped.x, 200.f);
  EXPECT_GE(wrapped.y, 100.f);
}

TEST_F(UiRenderTest, OverlayDrawsWithoutTouchingTheScene) {
  RenderFrame f = blank();
  renderer_->setOverlayVisible(true);
  for (int i = 0; i < 3; ++i) {
    renderer_->reportFrameTimes(16.6, 4.0);
    draw(f);
  }
  const Image img = draw(f);
  renderer_->setOverlayVisible(false);
  // The frame's own UI list is empty, so these draw calls can only come from the overlay.
  EXPECT_GT(renderer_->lastStats().uiDrawCalls, 0);
  EXPECT_FALSE(isBlack(img.at(30, 20)));   // the panel, top-left
  EXPECT_TRUE(isBlack(img.at(200, 400)));  // the rest is the scene
}
