/*
 * Tests the physics world through its public calls: bodies are added from descriptions, the world
 * is stepped, and poses, velocities and events are read back by body id. The tests cover resting
 * contact, gravity per body, frozen rotation, ids that outlive their body, and input that is not
 * finite.
 */
#include "PhysicsTestHelpers.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace physics_test;

namespace {

TEST(PhysicsWorld, SphereFallsAndRestsOnGround) {
  PhysicsWorld world;
  const BodyId ground = world.addBody(staticBox({0, -0.5f, 0}, {10, 0.5f, 10}, 1));
  BodyDesc ball = movingBody(BodyKind::Dynamic, ColliderShape::sphere(0.5f), {0, 5, 0}, 2);
  ball.gravity = true;
  const BodyId sphere = world.addBody(ball);

  world.step(kStep);
  EXPECT_LT(world.linearVelocity(sphere).y, 0.0f);

  // Four simulated seconds leave time to land and settle. The ground's top is at y = 0, so a ball
  // of radius 0.5 rests with its centre at 0.5. One enter and no exit show that resting contact
  // does not flicker.
  const auto events = stepAndCollect(world, 200);
  EXPECT_NEAR(world.pose(sphere).position.y, 0.5f, 0.03f);
  EXPECT_NEAR(world.linearVelocity(sphere).y, 0.0f, 0.05f);
  EXPECT_EQ(world.pose(ground).position, glm::vec3(0, -0.5f, 0));
  EXPECT_EQ(countType(events, PhysicsEventType::CollisionEnter), 1u);
  EXPECT_EQ(countType(events, PhysicsEventType::CollisionExit), 0u);
}

TEST(PhysicsWorld, GravityCanBeSwitchedOffPerBodyAndSurvivesReinsertion) {
  PhysicsWorld world;
  BodyDesc falling = movingBody(BodyKind::Dynamic, ColliderShape::sphere(0.5f), {-5, 10, 0});
  falling.gravity = true;
  const BodyId withGravity = world.addBody(falling);
  const BodyId floating =
      world.addBody(movingBody(BodyKind::Dynamic, ColliderShape::sphere(0.5f), {5, 10, 0}));

  // Each of these re-adds the body to the Bullet world, which would reset its gravity.
  world.setKind(floating, BodyKind::Kinematic);
  world.setKind(floating, BodyKind::Dynamic);
  world.setEnabled(floating, false);
  world.setEnabled(floating, true);
  world.setShape(floating, ColliderShape::capsule(0.3f, 1.5f));
  // World gravity changes last, so it must reach the falling body and still pass over the floating
  // one. In 1 s at 20 the first falls about 10 units, from y = 10 to just below 0.
  world.setGravity({0, -20, 0});

  stepAndCollect(world, 50);
  EXPECT_LT(world.pose(withGravity).position.y, 0.0f);
  EXPECT_FLOAT_EQ(world.pose(floating).position.y, 10.0f);
  EXPECT_EQ(world.linearVelocity(floating), glm::vec3(0.0f));

  world.setGravityEnabled(floating, true);
  stepAndCollect(world, 5);
  EXPECT_LT(world.linearVelocity(floating).y, -1.0f);
}

TEST(PhysicsWorld, VelocityMovesDynamicBodyAndFreezeRotationHoldsIt) {
  PhysicsWorld world;
  world.addBody(staticBox({0, -0.5f, 0}, {50, 0.5f, 50}));
  BodyDesc desc =
      movingBody(BodyKind::Dynamic, ColliderShape::box({0.5f, 0.5f, 0.5f}), {0, 0.5f, 0});
  desc.gravity = true;
  desc.friction = 1.0f;
  desc.freezeRotation = {true, true, true};
  const BodyId box = world.addBody(desc);
  // A box pushed along a rough floor would tip over unless its rotation is frozen.
  for (int i = 0; i < 50; ++i) {
    // Set again before each step because friction slows the box. The vertical speed is passed
    // through so that gravity keeps acting. 50 steps of 0.02 s at speed 8 cover 8 units.
    world.setLinearVelocity(box, {0, world.linearVelocity(box).y, 8});
    world.step(kStep);
  }
  const Pose p = world.pose(box);
  EXPECT_NEAR(p.position.z, 8.0f, 0.3f);
  // A quaternion and its negative are the same rotation, so the sign of w is ignored.
  EXPECT_NEAR(std::abs(p.rotation.w), 1.0f, 1e-4f);
}

TEST(PhysicsWorld, StaleIdReadsInvalidAfterRemovalEvenWhenSlotIsReused) {
  PhysicsWorld world;
  EXPECT_FALSE(world.isValid(BodyId{}));
  const BodyId first = world.addBody(staticBox({0, 0, 0}, {1, 1, 1}, 11));
  ASSERT_TRUE(world.isValid(first));
  EXPECT_TRUE(world.removeBody(first));
  EXPECT_FALSE(world.isValid(first));
  EXPECT_FALSE(world.removeBody(first));

  const BodyId second = world.addBody(staticBox({3, 0, 0}, {1, 1, 1}, 22));
  // The slot is reused, so the index alone cannot tell the two bodies apart; the ids must still
  // differ.
  EXPECT_EQ(second.index, first.index);
  EXPECT_NE(second, first);
  EXPECT_FALSE(world.isValid(first));

  // The stale handle must not reach the new body.
  world.setPose(first, {{100, 0, 0}, {1, 0, 0, 0}});
  world.setUserValue(first, 99);
  world.setEnabled(first, false);
  EXPECT_FALSE(world.removeBody(first));
  // Reading through a stale id gives zero and does not fail.
  EXPECT_EQ(world.userValue(first), 0u);
  EXPECT_EQ(world.userValue(second), 22u);
  EXPECT_EQ(world.pose(second).position, glm::vec3(3, 0, 0));
  EXPECT_TRUE(world.isEnabled(second));
  EXPECT_EQ(world.bodyCount(), 1u);
}

// Bad values are dropped and the earlier state is kept, since one NaN would spread through later
// steps. Gravity is off, so the valid step at the end must leave the body exactly where it was
// added.
TEST(PhysicsWorld, RefusesNonFiniteInput) {
  PhysicsWorld world;
  const BodyId body =
      world.addBody(movingBody(BodyKind::Dynamic, ColliderShape::sphere(0.5f), {1, 2, 3}));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  world.setPose(body, {{nan, 0, 0}, {1, 0, 0, 0}});
  world.setLinearVelocity(body, {0, nan, 0});
  world.step(nan);
  world.step(-1.0f);
  world.step(kStep);
  EXPECT_EQ(world.pose(body).position, glm::vec3(1, 2, 3));
  EXPECT_TRUE(world.raycast({nan, 0, 0}, {0, -1, 0}, 10, kAllLayers, 4).empty());
  // A direction of zero length cannot be normalised, so the ray finds nothing.
  EXPECT_TRUE(world.raycast({0, 0, 0}, {0, 0, 0}, 10, kAllLayers, 4).empty());
}

}  // namespace
