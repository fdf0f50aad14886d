/*
 * Checks that scene objects and their physics bodies stay in step in both directions. Tests change
 * transforms, colliders or Rigidbody fields, run frames so the change reaches the world, then
 * compare poses, body kinds, ray distances or logged callbacks. Simulated motion is read back from
 * the transforms. The two install tests build their own Engine or TypeRegistry instead of using
 * the fixture, because the fixture has already installed a PhysicsSystem by the time a test body
 * runs.
 */
#include <glm/gtc/quaternion.hpp>
#include <optional>

#include "PhysicsSceneFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"

using namespace physics_scene_test;

namespace {

using PhysicsBinding = PhysicsSceneTest;

TEST_F(PhysicsBinding, FallingSphereLandsOnGroundAndItsTransformFollows) {
  GameObject& ground = object("Ground", {0, -0.5f, 0});
  box(ground, {20, 1, 20});
  listen(ground);
  GameObject& ball = object("Ball", {0, 5, 0});
  ball.addComponent<SphereCollider>().radius = 0.5f;
  auto& rb = body(ball, false);
  listen(ball);

  // Ten frames are 0.2 s, enough to fall about 0.2 and reach roughly -2 in speed, but not to land.
  frames(10);
  EXPECT_LT(ball.transform().position().y, 4.9f);
  EXPECT_LT(rb.velocity().y, -1.f);
  frames(140);
  // The ground box is 1 high and centred at -0.5, so its top is y = 0 and the ball rests at its
  // radius.
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(rb.velocity().y, 0.f, 0.05f);
  EXPECT_EQ(ground.transform().position(), glm::vec3(0, -0.5f, 0));
  // The whole log is compared, so a bounce that logged an exit or a second enter would fail here,
  // as would a change in the order of the two callbacks.
  EXPECT_EQ(log,
            (std::vector<std::string>{"Ground.collisionEnter:Ball", "Ball.collisionEnter:Ground"}));
}

// The collider has no Rigidbody of its own or on its parent; only the parent's transform moves, so
// the body must pick up the combined position, rotation and scale every frame.
TEST_F(PhysicsBinding, ChildColliderFollowsItsMovingRotatingScaledParent) {
  GameObject& parent = object("Carrier", {0, 0, 0});
  parent.transform().setLocalScale(glm::vec3(2.f));
  GameObject& child = object("Volume", {0, 0, 0}, &parent.transform());
  child.transform().setLocalPosition({0, 0, 2});
  BoxCollider& volume = box(child, {1, 1, 1}, true);

  for (int i = 1; i <= 10; ++i) {
    parent.transform().setPosition({0.5f * float(i), 0, 0});
    parent.transform().setRotation(
        glm::angleAxis(glm::radians(9.f * float(i)), glm::vec3(0, 1, 0)));
    frames(1);
    const physics::Pose pose = physics.world().pose(volume.bodyId());
    EXPECT_NEAR(glm::distance(pose.position, child.transform().position()), 0.f, 1e-4f)
        << "frame " << i;
    // q and -q are the same rotation, so the absolute value of the dot product is what must be 1.
    EXPECT_NEAR(std::abs(glm::dot(pose.rotation, child.transform().rotation())), 1.f, 1e-5f)
        << "frame " << i;
  }
  // Parent at x = 5 turned 90 degrees: the child sits 4 units along +X, a 2-unit cube (scale baked
  // in).
  const glm::vec3 c = child.transform().position();
  EXPECT_NEAR(c.x, 9.f, 1e-3f);
  EXPECT_NEAR(c.z, 0.f, 1e-3f);
  std::array<RaycastHit, 1> hit{};
  // The last argument lets the ray hit triggers, which this volume is. Its top is at y = 1, so a
  // ray from y = 10 travels 9.
  ASSERT_EQ(physics.raycastAll({c.x, 10, c.z}, {0, -1, 0}, hit, 20, 0xFFFFFFFFu, true), 1);
  EXPECT_EQ(hit[0].collider, &volume);
  EXPECT_NEAR(hit[0].distance, 9.f, 1e-3f);
}

// A sphere on the Ground layer under a downward ray; each change must reach its body.
TEST_F(PhysicsBinding, ColliderChangesReachTheBody) {
  GameObject& g = object("Target", {0, 0, 0});
  g.setLayer(Layers::Ground);
  auto& sphere = g.addComponent<SphereCollider>();
  const unsigned ground = Layers::maskOf("Ground");
  // Runs one frame so that pending changes reach the body, then returns the ray's distance, or -1
  // for a miss.
  auto distance = [&]() -> float {
    frames(1);
    RaycastHit hit;
    return Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, ground) ? hit.distance : -1.f;
  };
  EXPECT_NEAR(distance(), 9.5f, 1e-3f);

  struct Case {
    const char* name;
    std::function<void()> change;
    float distance;
  };
  // The cases build on each other, so their order matters. Radius 2 puts the top at 2 (distance
  // 8), the centre lifts it to 3 (distance 7), and scale 0.5 halves both to a top of 1.5 (distance
  // 8.5).
  const Case cases[] = {
      {"radius", [&] { sphere.radius = 2.f; }, 8.f},
      {"center",
       [&] {
         sphere.center = {0, 1, 0};
       },
       7.f},
      {"object scale", [&] { g.transform().setLocalScale(glm::vec3(0.5f)); }, 8.5f},  // top 0.5 + 1
      {"layer", [&] { g.setLayer(Layers::Default); }, -1.f},
      {"layer back", [&] { g.setLayer(Layers::Ground); }, 8.5f},
      {"trigger", [&] { sphere.isTrigger = true; }, -1.f},
      {"solid again", [&] { sphere.isTrigger = false; }, 8.5f},
      {"disabled", [&] { sphere.setEnabled(false); }, -1.f},
      {"enabled", [&] { sphere.setEnabled(true); }, 8.5f},
      {"object off", [&] { g.setActive(false); }, -1.f},
      {"object moved while off, then on",
       [&] {
         // Moved while inactive, so switching it on must use the current transform and not the
         // place it was switched off: the top is 2 + 1.5 = 3.5, hence 6.5.
         g.transform().setPosition({0, 2, 0});
         g.setActive(true);
       },
       6.5f},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_NEAR(distance(), c.distance, 1e-3f) << c.name;
  }
  // Destroying the object must release both the collider's registration and its body in the world.
  engine.destroy(g);
  frames(1);
  EXPECT_EQ(physics.colliderCount(), 0u);
  EXPECT_EQ(physics.world().bodyCount(), 0u);
}

TEST_F(PhysicsBinding, KinematicBodyTurnedDynamicTakesTheVelocitySetInTheSameFrame) {
  GameObject& g = object("Runner", {0, 5, 0});
  g.addComponent<SphereCollider>();
  auto& rb = body(g, true);
  rb.useGravity = false;
  frames(2);
  rb.setVelocity({0, 0, 5});  // kinematic: ignored
  frames(5);
  EXPECT_EQ(g.transform().position(), glm::vec3(0, 5, 0));

  // No frame runs between the switch and setVelocity, so the velocity must be accepted, and
  // readable, before the next step.
  rb.isKinematic = false;
  rb.setVelocity({0, 0, 5});
  EXPECT_EQ(rb.velocity(), glm::vec3(0, 0, 5));
  frames(10);
  // 10 frames * 0.02 s * 5 = 1.
  EXPECT_NEAR(g.transform().position().z, 1.f, 0.02f);
  EXPECT_NEAR(g.transform().position().y, 5.f, 1e-4f);
  EXPECT_NEAR(rb.velocity().z, 5.f, 1e-3f);
}

TEST_F(PhysicsBinding, MovePositionCarriesAKinematicBodyAndPushesADynamicOne) {
  GameObject& pusher = object("Pusher", {0, 0, 0});
  box(pusher, {1, 1, 1});
  auto& rb = body(pusher, true);
  GameObject& ball = object("Ball", {0, 0, 1.2f});
  ball.addComponent<SphereCollider>();
  body(ball, false).useGravity = false;

  for (int i = 1; i <= 25; ++i) {
    rb.MovePosition({0, 0, 0.1f * float(i)});
    // The transform still holds the previous target until the frame runs. Exact equality works
    // because both sides come from the same float product.
    EXPECT_EQ(pusher.transform().position().z, 0.1f * float(i - 1)) << "moves only with the step";
    frames(1);
  }
  EXPECT_FLOAT_EQ(pusher.transform().position().z, 2.5f);
  // The pusher's front face ends at 2.5 + 0.5 = 3, so a ball that started at 1.2 has been pushed
  // ahead of it.
  EXPECT_GT(ball.transform().position().z, 3.f);
}

// A dynamic body normally drives its transform, so a position set from outside has to be carried
// to the body first or the next frame would overwrite it. Gravity is off to allow an exact
// comparison.
TEST_F(PhysicsBinding, DynamicBodyPlacedByItsTransformJumpsThere) {
  GameObject& g = object("Crate", {0, 0, 0});
  box(g, {1, 1, 1});
  body(g, false).useGravity = false;
  frames(1);
  g.transform().setPosition({3, 4, 5});  // e.g. a revive at a check point
  frames(1);
  EXPECT_EQ(g.transform().position(), glm::vec3(3, 4, 5));
}

TEST_F(PhysicsBinding, BodyKindFollowsTheRigidbody) {
  using physics::BodyKind;
  GameObject& g = object("Crate", {0, 0, 0});
  BoxCollider& solid = box(g, {1, 1, 1});
  SphereCollider& sensor = g.addComponent<SphereCollider>();
  sensor.isTrigger = true;
  GameObject& child = object("Lid", {0, 0, 0}, &g.transform());
  BoxCollider& lid = box(child, {1, 0.1f, 1});
  lid.center = {0, 2, 0};
  // Steps a frame before reading, since the kinds are checked once the change has been through an
  // update. The order is solid, sensor, lid.
  auto kinds = [&] {
    frames(1);
    return std::vector<std::optional<BodyKind>>{physics.world().kind(solid.bodyId()),
                                                physics.world().kind(sensor.bodyId()),
                                                physics.world().kind(lid.bodyId())};
  };
  using K = std::vector<std::optional<BodyKind>>;
  EXPECT_EQ(kinds(), (K{BodyKind::Static, BodyKind::Static, BodyKind::Static}));
  Rigidbody& rb = body(g, true);
  rb.useGravity = false;
  EXPECT_EQ(kinds(), (K{BodyKind::Kinematic, BodyKind::Kinematic, BodyKind::Kinematic}));
  rb.isKinematic = false;  // the solid collider is the simulated one
  EXPECT_EQ(kinds(), (K{BodyKind::Dynamic, BodyKind::Kinematic, BodyKind::Kinematic}));
  // Only one collider under the Rigidbody is simulated while the others follow as kinematic. With
  // the solid one disabled that role passes to the sensor, and it returns when the solid one is
  // enabled again.
  solid.setEnabled(false);  // then the trigger is
  EXPECT_EQ(kinds()[1], BodyKind::Dynamic);
  solid.setEnabled(true);
  EXPECT_EQ(kinds(), (K{BodyKind::Dynamic, BodyKind::Kinematic, BodyKind::Kinematic}));
  engine.destroy(rb);
  frames(1);  // gone at the end of this frame
  EXPECT_EQ(kinds(), (K{BodyKind::Static, BodyKind::Static, BodyKind::Static}));
  EXPECT_EQ(solid.attachedRigidbody(), nullptr);
}

// The engine is never stepped here: install itself must bind the colliders already in the scene,
// and queries must see later changes without a frame.
TEST(PhysicsInstall, BindsCollidersThatExistedBeforeAndQueriesNeedNoStep) {
  Engine engine;
  Scene& scene = *engine.scenes().activeScene();
  GameObject& ground = scene.createObject("Ground");
  ground.setLayer(Layers::Ground);
  ground.addComponent<BoxCollider>().size = {10, 1, 10};
  GameObject& off = scene.createObject("Off");
  off.addComponent<BoxCollider>().size = {10, 1, 10};
  off.transform().setPosition({0, 3, 0});
  off.setActive(false);

  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));  // nothing installed
  EXPECT_EQ(Physics::gravity(), glm::vec3(0, -9.81f, 0));

  PhysicsSystem& physics = PhysicsSystem::install(engine);
  // A second install on the same engine returns the existing system.
  EXPECT_EQ(&PhysicsSystem::install(engine), &physics);
  EXPECT_EQ(PhysicsSystem::current(), &physics);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
  EXPECT_EQ(hit.transform, &ground.transform());
  // The inactive object is not counted until it is switched on; its top at 3.5 then lies above the
  // ground's 0.5, so the same ray meets it first.
  EXPECT_EQ(physics.colliderCount(), 1u);
  off.setActive(true);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
  EXPECT_EQ(hit.collider->name(), "Off");
}

TEST(PhysicsInstall, ContentNamesMakeTheComponents) {
  TypeRegistry types;
  registerPhysicsSceneTypes(types);
  for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider"})
    EXPECT_TRUE(types.hasComponent(name)) << name;
  // The cast checks that the name yields the real component type, not just some component.
  EXPECT_NE(std::dynamic_pointer_cast<CapsuleCollider>(types.createComponent("CapsuleCollider")),
            nullptr);
}

}  // namespace
