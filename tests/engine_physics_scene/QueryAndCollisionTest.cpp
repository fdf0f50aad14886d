/*
 * Checks the scene queries and contact reports of the physics engine against small scenes whose
 * heights are known exactly. The query tests share one stacked column, rebuilt for each test, in
 * which a single vertical ray or a small sphere can tell layers, triggers and child colliders
 * apart. The collision test builds its own wall and ball, runs frames until they have touched, and
 * then reads both the event log and the last Collision each listener kept.
 */
#include "PhysicsSceneFixture.h"

using namespace physics_scene_test;

namespace {

// A column under a ray from y = 10: a Default-layer roof (top 5.5), a Ground-layer trigger
// (top 3) holding a box (top 2.75) that is the child of a floating dynamic ball (top 2), and
// the ground (top 0).
struct PhysicsColumn : PhysicsSceneTest {
  // The members are initialised in declaration order after the base fixture is constructed, so
  // these lambdas can already call its helpers.
  GameObject& ground = [this]() -> GameObject& {
    GameObject& g = object("Ground", {0, -0.5f, 0});
    g.setLayer(Layers::Ground);
    box(g, {10, 1, 10});
    return g;
  }();
  GameObject& roof = [this]() -> GameObject& {
    GameObject& g = object("Roof", {0, 5, 0});
    box(g, {1, 1, 1});
    return g;
  }();
  GameObject& zone = [this]() -> GameObject& {
    GameObject& g = object("Zone", {0, 2.5f, 0});
    g.setLayer(Layers::Ground);
    box(g, {2, 1, 2}, true);
    return g;
  }();
  GameObject& ball = [this]() -> GameObject& {
    GameObject& g = object("Ball", {0, 1.5f, 0});
    g.addComponent<SphereCollider>();
    body(g, false).useGravity = false;
    // The part has no Rigidbody of its own, so hits on it are credited to the ball. Its centre is
    // at 1.5 + 1 = 2.5 and its half height is 0.25, hence the top at 2.75.
    GameObject& part = object("Part", {0, 0, 0}, &g.transform());
    part.transform().setLocalPosition({0, 1.f, 0});
    box(part, {0.5f, 0.5f, 0.5f});
    return g;
  }();
};

TEST_F(PhysicsColumn, DownwardRaycastFindsTheNearestOnTheMaskedLayers) {
  RaycastHit hit;
  // The trigger zone is on the Ground layer too and lies nearer, at distance 7. A result of 10
  // therefore shows that the ray passes through triggers.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, Layers::maskOf("Ground")));
  EXPECT_EQ(hit.collider, ground.getComponent<BoxCollider>());
  EXPECT_EQ(hit.transform, &ground.transform());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 10.f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);

  // The ground is 10 away, so a reach of 9.9 just misses it.
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 9.9f, Layers::maskOf("Ground")));
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 1, 0}, 20));
  ASSERT_TRUE(
      Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, std::numeric_limits<float>::infinity()));
  EXPECT_EQ(hit.collider->name(), "Roof");
}

TEST_F(PhysicsColumn, RaycastNonAllocFillsNearestFirstWithoutTriggers) {
  std::array<RaycastHit, 8> hits{};
  const int n = Physics::RaycastNonAlloc({0, 10, 0}, {0, -1, 0}, hits, 20);
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(hits[size_t(i)].collider->name());
  // The distances are 4.5, 7.25, 8 and 10. The zone would come second, at 7, if triggers were
  // reported.
  EXPECT_EQ(names, (std::vector<std::string>{"Roof", "Part", "Ball", "Ground"}));
  for (int i = 1; i < n; ++i) EXPECT_LT(hits[size_t(i - 1)].distance, hits[size_t(i)].distance);
  // A collider under a Rigidbody reports the Rigidbody's transform, as the other engines do.
  EXPECT_EQ(hits[1].transform, &ball.transform());
  EXPECT_EQ(hits[1].rigidbody, ball.getComponent<Rigidbody>());

  // A buffer smaller than the number of hits keeps the nearest ones and caps the returned count;
  // an empty one gives 0.
  std::array<RaycastHit, 2> two{};
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 10, 0}, {0, -1, 0}, two, 20), 2);
  EXPECT_EQ(two[1].collider->name(), "Part");
  EXPECT_EQ(Physics::RaycastNonAlloc({0, 10, 0}, {0, -1, 0}, std::span<RaycastHit>(), 20), 0);
}

TEST_F(PhysicsColumn, OverlapSphereSeesTriggersUnlessToldNot) {
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    // Sorting keeps the expectations independent of the order in which the query returns
    // colliders.
    std::sort(out.begin(), out.end());
    return out;
  };
  // The sphere spans y = 2.5 to 3.1: its centre is inside the zone and 0.05 above the part, while
  // the ball's top at 2 is out of reach.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 2.8f, 0}, 0.3f)),
            (std::vector<std::string>{"Part", "Zone"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 2.8f, 0}, 0.3f, 0xFFFFFFFFu, false)),
            (std::vector<std::string>{"Part"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 2.8f, 0}, 0.3f, Layers::maskOf("Ground"))),
            (std::vector<std::string>{"Zone"}));
}

TEST_F(PhysicsSceneTest, BallThrownAtAWallReportsTheContactToBothSides) {
  GameObject& wall = object("Wall", {0, 1, 10});  // face at z = 9.5
  box(wall, {6, 2, 1});
  auto& wallLog = listen(wall);
  GameObject& ball = object("Ball", {0.5f, 1, 5});
  ball.addComponent<SphereCollider>();
  auto& rb = body(ball, false);
  rb.useGravity = false;
  auto& ballLog = listen(ball);
  // The ball touches when its centre reaches z = 9, which is 4 units at 5 per second, or 0.8 s.
  // The frames below must cover that.
  rb.setVelocity({0, 0, 5});

  frames(60);
  ASSERT_EQ(count("Ball.collisionEnter:Wall"), 1u);
  ASSERT_EQ(count("Wall.collisionEnter:Ball"), 1u);
  const Collision& seenByBall = ballLog.last;
  EXPECT_EQ(seenByBall.gameObject, &wall);
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  ASSERT_GE(seenByBall.contactCount(), 1);
  const ContactPoint& cp = seenByBall.GetContact(0);
  EXPECT_NEAR(cp.point.z, 9.5f, 0.06f);
  EXPECT_NEAR(cp.point.x, 0.5f, 0.05f);
  EXPECT_NEAR(cp.point.y, 1.f, 0.05f);
  EXPECT_NEAR(cp.normal.z, -1.f, 1e-3f);  // from the wall into the ball
  // An index past the last contact yields a zero normal.
  EXPECT_EQ(seenByBall.GetContact(99).normal, glm::vec3(0.f));

  const Collision& seenByWall = wallLog.last;
  EXPECT_EQ(seenByWall.collider, ball.getComponent<SphereCollider>());
  EXPECT_EQ(seenByWall.rigidbody, &rb);
  ASSERT_EQ(seenByWall.contactCount(), seenByBall.contactCount());
  EXPECT_NEAR(seenByWall.GetContact(0).normal.z, 1.f, 1e-3f);
  EXPECT_LT(ball.transform().position().z, 9.1f);  // stopped by the wall

  // Moving away ends the contact, and each side must hear that once.
  rb.setVelocity({0, 0, -5});
  frames(20);
  EXPECT_EQ(count("Ball.collisionExit:Wall"), 1u);
  EXPECT_EQ(count("Wall.collisionExit:Ball"), 1u);
}

}  // namespace
