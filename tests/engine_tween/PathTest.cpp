#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/JumpArc.h"

namespace engine::tween {
namespace {

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_LE(glm::length(actual - expected), tolerance)
      << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), want (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

TEST(CatmullRomPathTest, PassesThroughEveryPoint) {
  const std::vector<glm::vec3> points = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
  const CatmullRomPath path(points);
  ASSERT_EQ(path.segmentCount(), 3);
  for (int i = 0; i < 4; ++i)
    expectNear(path.pointAtParameter(static_cast<float>(i) / 3.0f), points[i], 1e-5f);
  expectNear(path.pointAt(0.0f), points.front(), 1e-6f);
  expectNear(path.pointAt(1.0f), points.back(), 1e-6f);
}

TEST(CatmullRomPathTest, MovesAtConstantSpeed) {
  // Evenly spaced on a line: a third of the length is the second point.
  const CatmullRomPath line({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  EXPECT_NEAR(line.length(), 3.0f, 1e-4f);
  expectNear(line.pointAt(1.0f / 3.0f), {1, 0, 0}, 2e-2f);
  expectNear(line.pointAt(0.5f), {1.5f, 0, 0}, 1e-4f);
  // A symmetric arch is at its top halfway along.
  const CatmullRomPath arch({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
  expectNear(arch.pointAt(0.5f), {1, 1, 0}, 1e-4f);
}

TEST(CatmullRomPathTest, LaneDiveUnderTheTrack) {
  // A platform hopping from lane 0 to lane 1 dives to height -2 between them.
  const CatmullRomPath dive({{0, 0, 5}, {0.75f, -2, 5}, {1.5f, 0, 5}});
  expectNear(dive.pointAt(0.5f), {0.75f, -2, 5}, 1e-4f);
  EXPECT_LT(dive.pointAt(0.25f).y, 0.0f);
  expectNear(dive.pointAt(1.0f), {1.5f, 0, 5}, 1e-6f);
}

TEST(CatmullRomPathTest, ClosedPathReturnsToItsStart) {
  const CatmullRomPath loop({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {.closed = true});
  ASSERT_EQ(loop.segmentCount(), 4);
  expectNear(loop.pointAtParameter(0.5f), {1, 1, 0}, 1e-5f);
  expectNear(loop.pointAt(1.0f), {0, 0, 0}, 1e-5f);
}

TEST(CatmullRomPathTest, DegeneratePaths) {
  expectNear(CatmullRomPath().pointAt(0.5f), {0, 0, 0}, 0.0f);
  expectNear(CatmullRomPath({{2, 3, 4}}).pointAt(0.5f), {2, 3, 4}, 0.0f);
  expectNear(CatmullRomPath({{1, 1, 1}, {1, 1, 1}}).pointAt(0.5f), {1, 1, 1}, 0.0f);
}

TEST(JumpArcTest, HopsOnTopOfAStraightMove) {
  JumpArc arc{.start = {0, 0, 0}, .end = {4, 0, 2}, .height = 2.0f, .jumps = 2};
  expectNear(arc.at(0.0f), {0, 0, 0}, 1e-6f);
  expectNear(arc.at(0.25f), {1, 2, 0.5f}, 1e-5f);          // top of the first hop
  expectNear(arc.at(0.125f), {0.5f, 1.5f, 0.25f}, 1e-5f);  // 4 f (1 - f) with f = 0.25
  expectNear(arc.at(0.5f), {2, 0, 1}, 1e-5f);              // lands between hops
  expectNear(arc.at(1.0f), {4, 0, 2}, 1e-6f);
  arc.shape = ArcShape::Sine;
  expectNear(arc.at(0.125f), {0.5f, 2.0f * std::sin(3.14159265f / 4.0f), 0.25f}, 1e-5f);
  expectNear(arc.at(1.1f), {4.4f, 0, 2.2f}, 1e-5f);  // overshooting eases slide, no extra hop
}

}  // namespace
}  // namespace engine::tween
