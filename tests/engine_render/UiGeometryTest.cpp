/*
 * Checks the shapes that partly filled UI images are built from, and the mapping between design
 * space and the window, without drawing anything. Fills come back as triangle fans, and the tests
 * judge them by area, by bounds and by which points they cover, so the exact choice of vertices
 * stays free. Screen y grows downwards here, which decides what up, top and clockwise mean in the
 * expected values.
 */
#include "engine/render/UiGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/UiViewport.h"

using namespace engine::render;

namespace {

// Adds up the triangles (0, i, i + 1). Each area counts as positive, so winding does not matter,
// while overlapping triangles make the sum too large. Fewer than three vertices give 0, which
// suits an empty fill.
float fanArea(const std::vector<UiVertex>& fan) {
  float a = 0;
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    const glm::vec2 u = fan[i].position - fan[0].position,
                    v = fan[i + 1].position - fan[0].position;
    a += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
  }
  return a;
}

}  // namespace

TEST(UiGeometry, VisibleAreaIsTheFillFraction) {
  const UiRect r{{10, 20}, {210, 120}};  // 200 x 100, not square
  const UiFillMethod methods[] = {UiFillMethod::Horizontal, UiFillMethod::Vertical,
                                  UiFillMethod::Radial360};
  const UiFillOrigin origins[] = {UiFillOrigin::Left, UiFillOrigin::Right, UiFillOrigin::Bottom,
                                  UiFillOrigin::Top};
  for (UiFillMethod m : methods)
    for (UiFillOrigin o : origins)
      for (bool cw : {true, false})
        for (float fill : {0.f, 0.1f, 0.25f, 0.5f, 0.8f, 1.f}) {
          const auto fan = fillFan(r, {0, 0, 1, 1}, fill, m, o, cw);
          if (m == UiFillMethod::Radial360 && fill > 0.f && fill < 1.f) {
            // Radial: equal angles do not give equal areas on a rectangle; on
            // a square they do at quarter steps.
            const auto sq = fillFan({{0, 0}, {100, 100}}, {0, 0, 1, 1}, fill, m, o, cw);
            // On the square a quarter is 50 x 50 = 2500, which is 10000 x 0.25. Radial fills of
            // 0.1 and 0.8 have no such simple area, so they get only the bounds checks below.
            if (fill == 0.25f || fill == 0.5f) {
              EXPECT_NEAR(fanArea(sq), 10000.f * fill, 1.f);
            }
          } else {
            EXPECT_NEAR(fanArea(fan), 20000.f * fill, 1.f)
                << int(m) << " " << int(o) << " " << fill;
          }
          for (const UiVertex& v : fan) {
            // The small margin absorbs float rounding at the edges.
            const UiRect grown{r.min - 1e-3f, r.max + 1e-3f};
            EXPECT_TRUE(grown.contains(v.position));
            EXPECT_GE(v.uv.x, -1e-4f);
            EXPECT_LE(v.uv.x, 1.0001f);
          }
        }
}

TEST(UiGeometry, RadialSweepStartsAtTheOriginAndTurnsTheAskedWay) {
  const UiRect sq{{0, 0}, {100, 100}};
  // A quarter from the top going clockwise (on a y-down screen) covers the
  // top-right quadrant; counter-clockwise the top-left one.
  auto covers = [](const std::vector<UiVertex>& fan, glm::vec2 p) {
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
      const glm::vec2 a = fan[0].position, b = fan[i].position, c = fan[i + 1].position;
      const float d1 = (p.x - b.x) * (a.y - b.y) - (a.x - b.x) * (p.y - b.y);
      const float d2 = (p.x - c.x) * (b.y - c.y) - (b.x - c.x) * (p.y - c.y);
      const float d3 = (p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y);
      // A point is outside a triangle when the three edge tests differ in sign. A zero counts as
      // neither sign, so points on an edge are covered: for (50,50), (50,0), (100,0) and the point
      // (75,25) the values are 1250, 1250 and 0.
      const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
      if (!(neg && pos)) return true;
    }
    return false;
  };
  const auto cw =
      fillFan(sq, {0, 0, 1, 1}, 0.25f, UiFillMethod::Radial360, UiFillOrigin::Top, true);
  EXPECT_TRUE(covers(cw, {75, 25}));
  EXPECT_FALSE(covers(cw, {25, 25}));
  const auto ccw =
      fillFan(sq, {0, 0, 1, 1}, 0.25f, UiFillMethod::Radial360, UiFillOrigin::Top, false);
  EXPECT_TRUE(covers(ccw, {25, 25}));
  EXPECT_FALSE(covers(ccw, {75, 25}));
  const auto bottom =
      fillFan(sq, {0, 0, 1, 1}, 0.5f, UiFillMethod::Radial360, UiFillOrigin::Bottom, true);
  EXPECT_TRUE(covers(bottom, {25, 50 + 10}));  // bottom, then left
  EXPECT_FALSE(covers(bottom, {75, 40}));
}

TEST(UiGeometry, RotationIsCounterClockwiseOnScreen) {
  const glm::vec2 r = rotateOnScreen({10, 0}, {0, 0}, 90.f);
  EXPECT_NEAR(r.x, 0.f, 1e-4f);
  EXPECT_NEAR(r.y, -10.f, 1e-4f);  // right of the pivot goes up
}

TEST(UiViewport, FitsLetterboxedAndMapsBothWays) {
  struct Case {
    int w, h;
    float scale;
    glm::vec2 offset;
  };
  // The expected scale is the smaller of w / 1080 and h / 1920, and the offset centres what is
  // left. For 1920 x 1080 the scale is 0.5625, the picture is 607.5 wide and each pillar is (1920
  // - 607.5) / 2 = 656.25.
  const Case cases[] = {
      {1080, 1920, 1.f, {0, 0}},
      {540, 960, 0.5f, {0, 0}},
      {1920,
       1080,
       1080.f / 1920.f,
       {(1920 - 1080 * 1080.f / 1920.f) / 2, 0}},  // pillars left and right
      {1080, 2400, 1.f, {0, 240}},                 // taller phone: bars above and below
  };
  for (const Case& c : cases) {
    const UiViewport vp = UiViewport::fit(c.w, c.h);
    EXPECT_FLOAT_EQ(vp.scale, c.scale);
    EXPECT_NEAR(vp.offset.x, c.offset.x, 1e-3f);
    EXPECT_NEAR(vp.offset.y, c.offset.y, 1e-3f);
    const glm::vec2 p = vp.toDesign(vp.toWindow({123, 456}));
    EXPECT_NEAR(p.x, 123.f, 1e-3f);
    EXPECT_NEAR(p.y, 456.f, 1e-3f);
  }
}
