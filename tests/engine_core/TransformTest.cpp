/*
 * Checks the transform hierarchy by setting local or world values at one level and reading the
 * resulting pose at another. Expected positions are worked out by hand from 90 degree turns and
 * whole-number scales, and compared through expectNear. World poses are cached, so one test
 * alternates reads and changes to catch stale values. Active state passed down to children and the
 * repeatability of Random are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {
// Compares each axis with an absolute tolerance of 0.001, since rotations in float do not land
// exactly on whole numbers.
void expectNear(glm::vec3 a, glm::vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}
}  // namespace

TEST(TransformTest, EulerAnglesRoundTripIn0To360) {
  // Pairs of input and expected angles. The numbers themselves are compared, not just the
  // orientation, so -90 has to come back as 270 and 450 as 90.
  const std::vector<std::pair<glm::vec3, glm::vec3>> cases = {
      {{0, 0, 0}, {0, 0, 0}},     {{0, -90, 0}, {0, 270, 0}}, {{10, 20, 30}, {10, 20, 30}},
      {{-10, 0, 0}, {350, 0, 0}}, {{0, 450, 0}, {0, 90, 0}},  {{30, 200, 300}, {30, 200, 300}},
  };
  for (auto& [in, out] : cases) expectNear(quatToEuler(eulerToQuat(in)), out);
}

TEST(TransformTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
  Engine e;
  Scene& s = *e.scenes().activeScene();
  auto& parent = s.createObject("P");
  auto& child = s.createObject("C", &parent.transform());
  child.transform().setLocalPosition({0, 0, 2});
  parent.transform().setPosition({1, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  expectNear(child.transform().position(), {3, 0, 0});  // +Z turned 90 degrees about Y points at +X
  expectNear(child.transform().forward(), {1, 0, 0});
  // By default the world pose is kept, so the child stays at (3, 0, 0) with no parent.
  child.transform().setParent(nullptr);
  expectNear(child.transform().position(), {3, 0, 0});
  EXPECT_EQ(parent.transform().childCount(), 0u);
  // With false the local values are kept instead: (3, 0, 0) is now read relative to the parent,
  // and the child moves in the world.
  child.transform().setParent(&parent.transform(), false);
  expectNear(child.transform().localPosition(), {3, 0, 0});
  EXPECT_EQ(parent.transform().find("C"), &child.transform());
  EXPECT_EQ(s.find("P/C"), &child);
}

TEST(TransformTest, CachedWorldPoseFollowsEveryChangeUpTheChain) {
  Engine e;
  Scene& s = *e.scenes().activeScene();
  auto& root = s.createObject("Root");
  auto& mid = s.createObject("Mid", &root.transform());
  auto& leaf = s.createObject("Leaf", &mid.transform());
  mid.transform().setLocalPosition({0, 0, 1});
  leaf.transform().setLocalPosition({0, 0, 1});
  expectNear(leaf.transform().position(), {0, 0, 2});
  // Read in between (the leaf's pose is cached), then change the root in several ways.
  const auto seen = leaf.transform().changeCount();
  EXPECT_EQ(leaf.transform().changeCount(), seen);  // reading is no change
  root.transform().setEulerAngles({0, 90, 0});
  root.transform().setLocalScale({2, 2, 2});
  EXPECT_NE(leaf.transform().changeCount(), seen);
  // The two local offsets add up to 2 along Z, the root's scale doubles that to 4, and its turn
  // points it along +X.
  expectNear(leaf.transform().position(), {4, 0, 0});
  expectNear(leaf.transform().forward(), {1, 0, 0});
  expectNear(leaf.transform().lossyScale(), {2, 2, 2});
  expectNear(leaf.transform().inverseTransformPoint({4, 0, 0}), {0, 0, 0});
  // A change while the leaf is still dirty from the last one is seen too.
  const auto dirty = leaf.transform().changeCount();
  // Reading mid right after this refreshes its own cache while the leaf's stays stale. The root's
  // move below must still reach the leaf through it.
  mid.transform().setLocalPosition({0, 0, 2});
  (void)mid.transform().position();
  root.transform().setPosition({0, 5, 0});
  EXPECT_NE(leaf.transform().changeCount(), dirty);
  // Offsets 2 + 1 = 3, doubled by the root's scale to 6 along +X, plus the root's height of 5.
  expectNear(leaf.transform().position(), {6, 5, 0});
}

TEST(TransformTest, DeactivatingAParentSwitchesOffChildren) {
  Engine e;
  Scene& s = *e.scenes().activeScene();
  auto& parent = s.createObject("P");
  auto& child = s.createObject("C", &parent.transform());
  parent.setActive(false);
  // activeSelf() is the child's own flag and does not change with the parent, which is why the
  // child comes back without being activated itself.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.setActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST(RandomTest, SameSeedSameSequence) {
  // Both generators must be asked for the same draws in the same order, or their sequences drift
  // apart.
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    const float x = a.range(2.f, 5.f);
    EXPECT_EQ(x, b.range(2.f, 5.f));
    EXPECT_GE(x, 2.f);
    EXPECT_LE(x, 5.f);
    const int n = a.range(0, 3);
    EXPECT_EQ(n, b.range(0, 3));
    // The whole-number range leaves out its upper bound, so range(0, 3) gives 0, 1 or 2; the float
    // check above lets the upper bound through.
    EXPECT_TRUE(n >= 0 && n < 3);
  }
}
