#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "PhysicsSceneFixture.h"
#include "engine/core/Content.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics_scene/PhysicsSceneTypes.h"

using namespace physics_scene_test;

namespace {

// A level file: ground along z, a row of coins beside it, and a trigger gate with a kinematic
// saw standing in it from the start.
std::string levelText(int coins) {
  std::string s = R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 50],
     "components": [{"type": "BoxCollider", "size": [6, 1, 100]}]},
    {"name": "Gate", "position": [0, 1, 50],
     "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 1]}]},
    {"name": "Saw", "position": [0, 1, 50],
     "components": [{"type": "Rigidbody", "isKinematic": true},
                    {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 0.2]}]})";
  for (int i = 0; i < coins; ++i)
    s += R"(, {"name": "Coin", "position": [)" + std::to_string(5 + i % 10) + ", 1, " +
         std::to_string(i / 10 * 2) +
         R"(], "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.5}]})";
  return s + "]}";
}

struct BackgroundLoad : PhysicsSceneTest {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("background-load-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  BackgroundLoad() {
    registerPhysicsSceneTypes(engine.types());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Long.json") << levelText(1200);
    engine.scenes().addSource(std::make_shared<JsonSceneSource>(dir));
  }
  ~BackgroundLoad() override { std::filesystem::remove_all(dir); }

  bool groundBelow(float z) {
    RaycastHit hit;
    return physics.raycast({0, 5, z}, {0, -1, 0}, hit, 10, ~0u) && hit.collider->name() == "Ground";
  }
};

}  // namespace

TEST_F(BackgroundLoad, BodiesAreMadeWhileActivationIsHeldAndComeIntoPlayWithTheScene) {
  // The running scene's ball falls where the new level's ground will be.
  GameObject& ball = object("Ball", {0, 3, 20});
  body(ball, false);
  ball.addComponent<SphereCollider>().radius = 0.5f;
  frames(1);

  auto op = engine.scenes().loadSceneAsync("Long", LoadSceneMode::Additive);
  op->allowSceneActivation = false;
  size_t bodies = physics.world().bodyCount();
  size_t mostInAFrame = 0;
  int heldFrames = 0;
  while (op->progress() < 0.9f && heldFrames < 200) {
    frames(1);
    ++heldFrames;
    mostInAFrame = std::max(mostInAFrame, physics.world().bodyCount() - bodies);
    bodies = physics.world().bodyCount();
  }
  ASSERT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_EQ(bodies, 1u + 1203u);  // all made before activation, spread over frames
  EXPECT_LE(mostInAFrame, 410u);
  EXPECT_EQ(engine.findObject("Ground"), nullptr);
  // Held back, the new bodies meet nothing and no query sees them: the ball falls through.
  frames(60);
  EXPECT_LT(ball.transform().position().y, -1.f);
  EXPECT_FALSE(groundBelow(20));

  op->allowSceneActivation = true;
  frames(1);  // activation
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(groundBelow(20));
  listen(*engine.findObject("Gate"));
  frames(2);  // the first steps make no bodies; the saw standing in the gate is met at once
  EXPECT_EQ(physics.world().bodyCount(), bodies);
  EXPECT_EQ(log, (std::vector<std::string>{"Gate.triggerEnter:Saw"}));
}

TEST_F(BackgroundLoad, TakesTheSameFramesOnEveryRunAndNoneWhenTheEngineGoesAway) {
  int readyAt = -1;
  for (int run = 0; run < 2; ++run) {
    Engine e;
    registerPhysicsSceneTypes(e.types());
    PhysicsSystem::install(e);
    e.scenes().addSource(std::make_shared<JsonSceneSource>(dir));
    auto op = e.scenes().loadSceneAsync("Long");
    op->allowSceneActivation = false;
    int frame = 0;
    while (op->progress() < 0.9f && frame < 200) {
      e.step(kFrame);
      ++frame;
    }
    EXPECT_GT(frame, int(SceneManager::kReadFrames));
    if (run == 0) readyAt = frame;
    EXPECT_EQ(frame, readyAt);
    // The engine goes with the staged scene and its dormant bodies still held.
  }
}

TEST_F(BackgroundLoad, AMalformedFileFailsAndTheRunningSceneStays) {
  std::ofstream(dir / "Broken.json") << R"({"objects": [{"name": "A"}, {"name": )";
  GameObject& keeper = object("Keeper", {0, 0, 0});
  auto op = engine.scenes().loadSceneAsync("Broken");
  frames(int(SceneManager::kReadFrames) + 2);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_FALSE(keeper.isDestroyed());
}
