// One frame of a long level built from scene objects: a hero capsule (kinematic Rigidbody, moved
// by its transform, with a trigger magnet child) among 300 static trigger boxes and 200 static
// ground boxes spread along Z over 600 units. Compare with bench_engine_physics, the bare world.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics_scene/PhysicsScene.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kLevelLength = 600.0f;

struct Level {
  Engine engine;
  GameObject* hero = nullptr;

  explicit Level(bool withPhysics, bool dynamicHero = false) {
    if (withPhysics) PhysicsSystem::install(engine);
    Scene& s = *engine.scenes().activeScene();
    for (int i = 0; i < 200; ++i) {
      GameObject& g = s.createObject("Ground");
      g.setLayer(Layers::Ground);
      g.transform().setPosition({0.0f, -0.5f, 1.5f + 3.0f * float(i)});
      g.addComponent<BoxCollider>().size = {6.0f, 1.0f, 3.0f};
    }
    for (int i = 0; i < 300; ++i) {
      GameObject& g = s.createObject("Coin");
      g.transform().setPosition({float(i % 3 - 1) * 1.5f, 1.0f, 2.0f * float(i) + 1.0f});
      auto& c = g.addComponent<BoxCollider>();
      c.size = {3.0f, 2.0f, 1.0f};
      c.isTrigger = true;
    }
    hero = &s.createObject("Hero");
    hero->setLayer(9);
    auto& rb = hero->addComponent<Rigidbody>();
    rb.isKinematic = !dynamicHero;
    rb.freezeRotationX = rb.freezeRotationY = rb.freezeRotationZ = true;
    auto& capsule = hero->addComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    GameObject& magnet = s.createObject("Magnet", &hero->transform());
    magnet.transform().setLocalPosition({0, 1, 0});
    auto& m = magnet.addComponent<SphereCollider>();
    m.radius = 1.5f;
    m.isTrigger = true;
    for (int i = 0; i < 20; ++i) engine.step(kStep);
  }

  void advanceHero() {
    glm::vec3 p = hero->transform().position();
    p.z = p.z > kLevelLength - 5.0f ? 0.0f : p.z + 10.0f * kStep;
    hero->transform().setPosition(p);
  }
};

// The whole engine frame: frame loop, one fixed step with the binding, the world and events.
void BM_EngineFrame_HeroAmongLevelObjects(benchmark::State& state) {
  Level level(true);
  for (auto _ : state) {
    level.advanceHero();
    level.engine.step(kStep);
  }
}
BENCHMARK(BM_EngineFrame_HeroAmongLevelObjects)->Unit(benchmark::kMicrosecond);

// The hero as the game drives it: a dynamic body pushed forward by velocity, on the ground.
void BM_EngineFrame_DynamicHeroAmongLevelObjects(benchmark::State& state) {
  Level level(true, true);
  auto& rb = *level.hero->getComponent<Rigidbody>();
  for (auto _ : state) {
    if (level.hero->transform().position().z > kLevelLength - 5.0f)
      level.hero->transform().setPosition({0, 0, 0});
    rb.setVelocity({0, rb.velocity().y, 10});
    level.engine.step(kStep);
  }
  state.counters["heroY"] = level.hero->transform().position().y;  // stays on the ground
}
BENCHMARK(BM_EngineFrame_DynamicHeroAmongLevelObjects)->Unit(benchmark::kMicrosecond);

// The same frame without physics installed: what the frame loop costs over these objects.
void BM_EngineFrame_NoPhysicsInstalled(benchmark::State& state) {
  Level level(false);
  for (auto _ : state) {
    level.advanceHero();
    level.engine.step(kStep);
  }
}
BENCHMARK(BM_EngineFrame_NoPhysicsInstalled)->Unit(benchmark::kMicrosecond);

// Only the physics system's step (sync, world step, read-back, events).
void BM_PhysicsFixedStep(benchmark::State& state) {
  Level level(true);
  PhysicsSystem& physics = *PhysicsSystem::of(level.engine);
  for (auto _ : state) {
    level.advanceHero();
    physics.fixedStep();
  }
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// Only the binding's pass over the 502 colliders, one of them moved.
void BM_SyncTransforms(benchmark::State& state) {
  Level level(true);
  PhysicsSystem& physics = *PhysicsSystem::of(level.engine);
  for (auto _ : state) {
    level.advanceHero();
    physics.syncTransforms();
  }
}
BENCHMARK(BM_SyncTransforms)->Unit(benchmark::kMicrosecond);

// The bare world with the same layout, for comparison on this machine.
void BM_BareWorldStep(benchmark::State& state) {
  using namespace engine::physics;
  PhysicsWorld world;
  for (int i = 0; i < 200; ++i) {
    BodyDesc d;
    d.shape = ColliderShape::box({3.0f, 0.5f, 1.5f});
    d.pose.position = {0.0f, -0.5f, 1.5f + 3.0f * float(i)};
    d.layer = Layers::Ground;
    world.addBody(d);
  }
  for (int i = 0; i < 300; ++i) {
    BodyDesc d;
    d.shape = ColliderShape::box({1.5f, 1.0f, 0.5f});
    d.pose.position = {float(i % 3 - 1) * 1.5f, 1.0f, 2.0f * float(i) + 1.0f};
    d.trigger = true;
    world.addBody(d);
  }
  BodyDesc h;
  h.shape = ColliderShape::capsule(0.4f, 1.8f, {0.0f, 0.9f, 0.0f});
  h.kind = BodyKind::Kinematic;
  const BodyId hero = world.addBody(h);
  BodyDesc m;
  m.shape = ColliderShape::sphere(1.5f);
  m.kind = BodyKind::Kinematic;
  m.trigger = true;
  m.pose.position = {0, 1, 0};
  const BodyId magnet = world.addBody(m);
  float z = 0.0f;
  for (auto _ : state) {
    z = z > kLevelLength - 5.0f ? 0.0f : z + 10.0f * kStep;
    world.setPose(hero, {{0, 0, z}, {1, 0, 0, 0}});
    world.setPose(magnet, {{0, 1, z}, {1, 0, 0, 0}});
    world.step(kStep);
    auto events = world.takeEvents();
    benchmark::DoNotOptimize(events.data());
  }
}
BENCHMARK(BM_BareWorldStep)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// The binding's pass when nothing moved at all: its floor per collider.
void BM_SyncTransforms_NothingMoved(benchmark::State& state) {
  Level level(true);
  PhysicsSystem& physics = *PhysicsSystem::of(level.engine);
  for (auto _ : state) physics.syncTransforms();
}
BENCHMARK(BM_SyncTransforms_NothingMoved)->Unit(benchmark::kMicrosecond);
}  // namespace
