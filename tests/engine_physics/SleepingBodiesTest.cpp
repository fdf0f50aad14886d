/*
 * Lets bodies rest for a number of steps, then disturbs them with setPose or a falling ball and
 * checks triggers, contacts and queries. Each test builds its own PhysicsWorld, so no state passes
 * between tests. Trigger results are drained with takeEvents after each step, while positions and
 * query hits are read straight from the world.
 */
#include "PhysicsTestHelpers.h"

#include <gtest/gtest.h>

#include <array>

using namespace physics_test;

// Bodies that are not simulated sleep while nothing moves them. Whatever happens to them or
// near them must read as it would if they were always awake.

namespace {
// Unrotated pose: the quaternion is written w first, so {1, 0, 0, 0} is the identity.
Pose at(float x, float y, float z) { return {{x, y, z}, {1, 0, 0, 0}}; }
void steps(PhysicsWorld& world, int n) {
  for (int i = 0; i < n; ++i) world.step(kStep);
}
}  // namespace

TEST(SleepingBodies, ARestingMoverStillMeetsWhatComesToIt) {
  struct Case {
    const char* name;
    BodyKind restingKind;
    bool restingTrigger;
    BodyKind comingKind;
    bool comingTrigger;
  };
  const Case cases[] = {
      {"static pushed into a kinematic trigger", BodyKind::Kinematic, true, BodyKind::Static,
       false},
      {"kinematic into a kinematic trigger", BodyKind::Kinematic, true, BodyKind::Kinematic, false},
      {"kinematic trigger into a resting kinematic", BodyKind::Kinematic, false,
       BodyKind::Kinematic, true},
  };
  for (const Case& c : cases) {
    PhysicsWorld world;
    BodyDesc resting = movingBody(c.restingKind, ColliderShape::box({1, 1, 1}), {0, 0, 0});
    resting.trigger = c.restingTrigger;
    world.addBody(resting);
    BodyDesc coming = movingBody(c.comingKind, ColliderShape::sphere(0.5f), {0, 0, -5});
    coming.trigger = c.comingTrigger;
    const BodyId id = world.addBody(coming);
    steps(world, 20);  // both long asleep
    std::vector<PhysicsEvent> events;
    // The shapes overlap while |z| < 1 + 0.5, so the sphere is inside from i = 18 (z = -1.4) to i
    // = 32 (z = 1.4). The 0.2 stride is much shorter than that span, so the pass cannot jump over
    // the box.
    for (int i = 0; i <= 50; ++i) {
      world.setPose(id, at(0, 0, -5.0f + 0.2f * static_cast<float>(i)));
      world.step(kStep);
      for (const auto& e : world.takeEvents()) events.push_back(e);
    }
    EXPECT_EQ(countType(events, PhysicsEventType::TriggerEnter), 1u) << c.name;
    EXPECT_EQ(countType(events, PhysicsEventType::TriggerExit), 1u) << c.name;
  }
}

TEST(SleepingBodies, ABallLandsOnAndIsCarriedByAPlatformThatRested) {
  PhysicsWorld world;
  const BodyId platform =
      world.addBody(movingBody(BodyKind::Kinematic, ColliderShape::box({2, 0.25f, 2}), {0, 0, 0}));
  steps(world, 20);
  BodyDesc ball = movingBody(BodyKind::Dynamic, ColliderShape::sphere(0.5f), {0, 3, 0});
  ball.gravity = true;
  const BodyId id = world.addBody(ball);
  steps(world, 100);
  // Half height 0.25 plus radius 0.5 puts the resting centre at 0.75.
  EXPECT_NEAR(world.pose(id).position.y, 0.75f, 0.05f);
  // The platform rests again, then rises: the ball goes up with it.
  steps(world, 20);
  for (int i = 1; i <= 50; ++i) {
    world.setPose(platform, at(0, 0.02f * static_cast<float>(i), 0));
    world.step(kStep);
  }
  // The platform has risen by 50 * 0.02 = 1, so a carried ball is near 1.75; one left behind would
  // be far below 1.6.
  EXPECT_GT(world.pose(id).position.y, 1.6f);
}

TEST(SleepingBodies, AQueryRightAfterAMoveSeesTheBodyWhereItWasPut) {
  PhysicsWorld world;
  const BodyId box = world.addBody(staticBox({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 7));
  steps(world, 5);
  // No step follows the move, so the rays and the overlap must already use the new pose: nothing
  // left at x = 0, one box at x = 10.
  world.setPose(box, at(10, 0, 0));
  std::array<RayHit, 2> hits{};
  EXPECT_EQ(world.raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, hits), 0u);
  ASSERT_EQ(world.raycast({10, 5, 0}, {0, -1, 0}, 10, kAllLayers, hits), 1u);
  EXPECT_EQ(hits[0].userValue, 7u);
  EXPECT_EQ(world.overlapSphere({10, 0, 0}, 0.1f, kAllLayers).size(), 1u);
}
