/*
 * Follows collider and Rigidbody settings from level text to the simulated world. The JSON is
 * prepared, registered as a scene builder and loaded, and a few frames then run. Component fields,
 * body kind and mass are checked first, then rays and overlaps confirm the sizes, centres, layers
 * and trigger flags.
 */
#include "PhysicsSceneFixture.h"
#include "engine/core/Content.h"
#include "engine/core/TypeRegistry.h"

using namespace physics_scene_test;

namespace {

TEST_F(PhysicsSceneTest, ContentFieldsConfigureTheBodies) {
  registerPhysicsSceneTypes(engine.types());
  auto prepared = JsonSceneSource::prepareText("level.json", R"({"objects": [
    {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "Gate", "position": [0, 1, 3],
     "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [4, 1, 1]}]},
    {"name": "Ball", "position": [0, 3, 0],
     "components": [{"type": "SphereCollider", "radius": 0.25},
                    {"type": "Rigidbody", "mass": 2, "useGravity": false, "freezeRotationX": true,
                     "freezeRotationY": true, "freezeRotationZ": true}]},
    {"name": "Hero", "position": [5, 0, 0],
     "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
                    {"type": "Rigidbody", "isKinematic": true}]}
  ]})");
  // The builder captures the prepared level by value, so it does not depend on the local variable
  // when the scene is built.
  engine.scenes().registerScene("Level", [prepared](Scene& s) { prepared->build(s); });
  ASSERT_NE(engine.scenes().loadScene("Level"), nullptr);
  // Three frames are enough for gravity to pull the ball about 0.02 down, which the exact height
  // check below would notice.
  frames(3);

  auto* ball = engine.findObject("Ball");
  auto* rb = ball->getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->mass, 2.f);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_TRUE(rb->freezeRotationX && rb->freezeRotationY && rb->freezeRotationZ);
  const auto ballBody = ball->getComponent<SphereCollider>()->bodyId();
  EXPECT_EQ(physics.world().kind(ballBody), physics::BodyKind::Dynamic);
  EXPECT_FLOAT_EQ(physics.world().mass(ballBody), 2.f);
  EXPECT_FLOAT_EQ(ball->transform().position().y, 3.f);  // no gravity

  auto* hero = engine.findObject("Hero")->getComponent<CapsuleCollider>();
  EXPECT_EQ(physics.world().kind(hero->bodyId()), physics::BodyKind::Kinematic);
  EXPECT_FLOAT_EQ(hero->height, 1.8f);

  struct Ray {
    glm::vec3 from;
    unsigned mask;
    const char* hit;
    float distance;
  };
  // The first ray passes through the Ball's column, and only the layer mask makes it reach the
  // Ground. The last would stop at distance 8 on the gate's top if triggers were hit.
  const Ray rays[] = {
      {{0, 10, 0}, Layers::maskOf("Ground"), "Ground", 10.f},
      {{0, 10, 0}, 0xFFFFFFFFu, "Ball", 6.75f},      // radius 0.25 at y = 3
      {{5, 10, 0}, 0xFFFFFFFFu, "Hero", 8.2f},       // capsule top at 1.8
      {{1.9f, 10, 3}, 0xFFFFFFFFu, "Ground", 10.f},  // the gate is a trigger
  };
  for (const Ray& r : rays) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(r.from, {0, -1, 0}, hit, 20, r.mask)) << r.hit;
    EXPECT_EQ(hit.collider->name(), r.hit);
    EXPECT_NEAR(hit.distance, r.distance, 1e-3f) << r.hit;
  }
  // The gate spans x in -2..2 and y in 1..2 (center lifted by 0.5).
  EXPECT_EQ(Physics::OverlapSphere({1.9f, 1.9f, 3}, 0.05f).size(), 1u);
  // Passing false leaves triggers out, and nothing solid is there.
  EXPECT_TRUE(Physics::OverlapSphere({1.9f, 1.9f, 3}, 0.05f, 0xFFFFFFFFu, false).empty());
  // The sphere reaches up to 0.95, just under the gate. Had the centre offset been ignored, the
  // gate would span 0.5..1.5 and be found.
  EXPECT_TRUE(Physics::OverlapSphere({0, 0.9f, 3}, 0.05f).empty());
}

}  // namespace
