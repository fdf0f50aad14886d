/*
 * Tests rays, sphere overlaps and collision events of the physics world. The query tests share a
 * column of boxes whose heights, layers and flags differ, and tell the hits apart by body id or
 * user value. The collision tests step a world and follow contacts from enter to exit, including a
 * removed body, a kinematic pusher and bodies that share a collision group.
 */
#include "PhysicsTestHelpers.h"

#include <gtest/gtest.h>
#include <array>

using namespace physics_test;

namespace {

constexpr int kGroundLayer = 3;
constexpr int kOtherLayer = 5;

// Takes the description by value, so a builder's result can be wrapped directly in the call to
// addBody.
BodyDesc onLayer(BodyDesc d, int layer) {
  d.layer = layer;
  return d;
}

// Column of bodies under a ray coming down from y = 10.
struct RayScene {
  // Must stay the first member: the ids below are initialised in declaration order by adding
  // bodies to it. From top to bottom the user values run 3, 2, 1, 5, 4.
  PhysicsWorld world;
  BodyId upperGround =
      world.addBody(onLayer(staticBox({0, 4, 0}, {1, 0.5f, 1}, 1), kGroundLayer));  // top 4.5
  BodyId trigger =
      world.addBody(onLayer(triggerBox({0, 6, 0}, {1, 0.5f, 1}, 2), kGroundLayer));  // top 6.5
  BodyId masked =
      world.addBody(onLayer(staticBox({0, 8, 0}, {1, 0.5f, 1}, 3), kOtherLayer));  // top 8.5
  BodyId lowerGround =
      world.addBody(onLayer(staticBox({0, 0, 0}, {5, 0.5f, 5}, 4), kGroundLayer));  // top 0.5
  // Lies between the two ground boxes, so a query that ignored the enabled flag would report it
  // between them.
  BodyId disabled = [this] {
    BodyDesc d = onLayer(staticBox({0, 2, 0}, {1, 0.5f, 1}, 5), kGroundLayer);
    d.enabled = false;
    return world.addBody(d);
  }();
};

// The ray starts at y = 10, so the tops at 4.5 and 0.5 give distances 5.5 and 9.5. The trigger,
// the box on the other layer and the disabled box lie in its path and must be passed over.
TEST(Raycast, DownwardHitsGroundLayerOnlyNearestFirst) {
  RayScene s;
  const auto hits = s.world.raycast({0, 10, 0}, {0, -1, 0}, 20, 1u << kGroundLayer, 8);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].body, s.upperGround);
  EXPECT_NEAR(hits[0].distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hits[0].point.y, 4.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(hits[0].userValue, 1u);
  EXPECT_EQ(hits[1].body, s.lowerGround);
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
}

TEST(Raycast, HonoursMaxHitsDistanceTriggersAndMask) {
  RayScene s;
  struct Case {
    const char* name;
    std::uint32_t mask;
    std::size_t maxHits;
    float maxDistance;
    bool triggers;
    std::vector<std::uint64_t> users;
  };
  // The short ray ends at y = 5, just above the upper ground's top at 4.5. An empty mask and a
  // limit of zero hits both give an empty result.
  const std::vector<Case> cases = {
      {"one hit", 1u << kGroundLayer, 1, 20, false, {1}},
      {"short ray", 1u << kGroundLayer, 8, 5, false, {}},
      {"with triggers", 1u << kGroundLayer, 8, 20, true, {2, 1, 4}},
      {"all layers", kAllLayers, 2, 20, false, {3, 1}},
      {"no layer", 0, 8, 20, true, {}},
      {"no hits wanted", kAllLayers, 0, 20, true, {}},
  };
  for (const Case& c : cases) {
    // The direction has length 3 on purpose, as maxDistance counts world units and not multiples
    // of it. Were it scaled, the short ray would reach y = -5 and hit both ground boxes.
    const auto hits =
        s.world.raycast({0, 10, 0}, {0, -3, 0}, c.maxDistance, c.mask, c.maxHits, c.triggers);
    std::vector<std::uint64_t> users;
    for (const RayHit& h : hits) users.push_back(h.userValue);
    EXPECT_EQ(users, c.users) << c.name;
  }
}

TEST(Raycast, BufferVersionFillsAtMostItsSize) {
  RayScene s;
  std::array<RayHit, 2> buffer{};
  // More bodies lie on the ray than the buffer holds, so it must keep the nearest two, with tops
  // at 8.5 and 6.5, and return the number written.
  EXPECT_EQ(s.world.raycast({0, 10, 0}, {0, -1, 0}, 20, kAllLayers, buffer, true), 2u);
  EXPECT_EQ(buffer[0].body, s.masked);
  EXPECT_EQ(buffer[1].body, s.trigger);
  s.world.setEnabled(s.disabled, true);
  // Starts at y = 3, below the upper ground's underside at 3.5, so the newly enabled box is the
  // first thing in its way.
  const auto hits = s.world.raycast({0, 3, 0}, {0, -1, 0}, 5, 1u << kGroundLayer, 4);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].body, s.disabled);
}

TEST(OverlapSphere, FindsIntersectingBodiesOnLayers) {
  RayScene s;
  // Reaches the upper ground (top 4.5) and the trigger (bottom 5.5), nothing else.
  auto users = [](const std::vector<OverlapHit>& hits) {
    std::vector<std::uint64_t> out;
    for (const auto& h : hits) out.push_back(h.userValue);
    return out;
  };
  EXPECT_EQ(users(s.world.overlapSphere({0, 5, 0}, 0.6f, kAllLayers)),
            std::vector<std::uint64_t>{1});
  EXPECT_EQ(users(s.world.overlapSphere({0, 5, 0}, 0.6f, kAllLayers, true)),
            (std::vector<std::uint64_t>{1, 2}));
  // Radius 0.4 spans 4.6 to 5.4, which fits in the gap between the two boxes, while 0.6 spans 4.4
  // to 5.6 and touches both.
  EXPECT_TRUE(s.world.overlapSphere({0, 5, 0}, 0.4f, kAllLayers, true).empty());
  EXPECT_TRUE(s.world.overlapSphere({0, 5, 0}, 0.6f, 1u << kOtherLayer, true).empty());
}

TEST(Collision, EnterCarriesContactOnWallFaceThenExit) {
  PhysicsWorld world;
  const BodyId wall = world.addBody(staticBox({0, 1, 10}, {3, 1, 0.5f}, 7));  // face at z = 9.5
  const BodyId ball =
      world.addBody(movingBody(BodyKind::Dynamic, ColliderShape::sphere(0.5f), {0.5f, 1, 5}, 8));

  std::vector<PhysicsEvent> enters;
  // The ball touches when its centre reaches z = 9, which is 4 units away, or about 40 steps at
  // speed 5. The limit of 100 keeps a missed contact from looping forever.
  for (int i = 0; i < 100 && enters.empty(); ++i) {
    world.setLinearVelocity(ball, {0, 0, 5});
    world.step(kStep);
    for (const auto& e : world.takeEvents())
      if (e.type == PhysicsEventType::CollisionEnter) enters.push_back(e);
  }
  ASSERT_EQ(enters.size(), 1u);
  const PhysicsEvent& e = enters[0];
  // Which body comes first in an event is not fixed, so the checks on the normal and the user
  // value depend on it.
  ASSERT_TRUE((e.a == wall && e.b == ball) || (e.a == ball && e.b == wall));
  ASSERT_GE(e.contactCount, 1);
  const ContactPoint& cp = e.contactPoints()[0];
  EXPECT_NEAR(cp.position.z, 9.5f, 0.06f);
  EXPECT_NEAR(cp.position.x, 0.5f, 0.05f);
  EXPECT_NEAR(cp.position.y, 1.0f, 0.05f);
  // The normal points from b to a: away from the wall when the ball is a.
  const float expectedNormalZ = e.a == ball ? -1.0f : 1.0f;
  EXPECT_NEAR(cp.normal.z, expectedNormalZ, 1e-3f);
  EXPECT_EQ(e.a == ball ? e.userA : e.userB, 8u);

  // The wall stops the ball; pulled back it leaves the contact once.
  stepAndCollect(world, 10);
  // Contact holds the centre near 9.5 - 0.5 = 9, with a little room for penetration.
  EXPECT_LT(world.pose(ball).position.z, 9.1f);
  world.setLinearVelocity(ball, {0, 0, -5});
  // 20 steps at speed 5 move the ball back about 2 units, far enough for a clean exit.
  const auto after = stepAndCollect(world, 20);
  EXPECT_EQ(countType(after, PhysicsEventType::CollisionExit), 1u);
  EXPECT_EQ(countType(after, PhysicsEventType::CollisionEnter), 0u);
}

TEST(Collision, RemovingABodyInContactEndsTheCollisionOnce) {
  PhysicsWorld world;
  world.addBody(staticBox({0, -0.5f, 0}, {5, 0.5f, 5}));
  BodyDesc d = movingBody(BodyKind::Dynamic, ColliderShape::box({0.5f, 0.5f, 0.5f}), {0, 0.5f, 0});
  d.gravity = true;
  const BodyId box = world.addBody(d);
  EXPECT_EQ(countType(stepAndCollect(world, 5), PhysicsEventType::CollisionEnter), 1u);
  world.removeBody(box);
  // Taken before the next step and joined with what follows, so the exit may be reported at
  // removal or on a later step, but just once in total.
  auto events = world.takeEvents();
  const auto later = stepAndCollect(world, 5);
  events.insert(events.end(), later.begin(), later.end());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, PhysicsEventType::CollisionExit);
}

TEST(Collision, KinematicBodyPushesDynamicOne) {
  PhysicsWorld world;
  const BodyId pusher = world.addBody(
      movingBody(BodyKind::Kinematic, ColliderShape::box({0.5f, 0.5f, 0.5f}), {0, 0, 0}));
  const BodyId ball =
      world.addBody(movingBody(BodyKind::Dynamic, ColliderShape::sphere(0.5f), {0, 0, 1.2f}));
  // The pusher moves 0.1 per step, ending at z = 2.5 with its front face at 3. The ball's centre
  // must be pushed past that, and the pusher must not be pushed back.
  for (int i = 1; i <= 25; ++i) {
    world.setPose(pusher, {{0, 0, 0.1f * static_cast<float>(i)}, {1, 0, 0, 0}});
    world.step(kStep);
  }
  EXPECT_GT(world.pose(ball).position.z, 3.0f);
  EXPECT_EQ(world.pose(pusher).position.z, 2.5f);
}

}  // namespace

// The centres are 0.2 apart and the radii add up to 1, so the bodies overlap from the start and
// the shared group alone keeps events away. Group 0 stands for no group, so moving one body there
// lets the overlap be reported even though the other stays in 7.
TEST(CollisionGroupTest, BodiesOfOneGroupNeverTouch) {
  using namespace engine::physics;
  PhysicsWorld world;
  BodyDesc a;
  a.shape = ColliderShape::sphere(0.5f);
  a.kind = BodyKind::Dynamic;
  a.gravity = false;
  a.collisionGroup = 7;
  BodyDesc b = a;
  b.kind = BodyKind::Kinematic;
  b.trigger = true;
  b.pose.position = {0.2f, 0.f, 0.f};
  const BodyId ia = world.addBody(a);
  const BodyId ib = world.addBody(b);
  for (int i = 0; i < 5; ++i) world.step(0.02f);
  EXPECT_TRUE(world.takeEvents().empty());
  world.setCollisionGroup(ib, 0);
  for (int i = 0; i < 2; ++i) world.step(0.02f);
  EXPECT_FALSE(world.takeEvents().empty());
  EXPECT_EQ(world.collisionGroup(ia), 7u);
}
