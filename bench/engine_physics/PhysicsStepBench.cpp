// One fixed physics step of a long level: a running capsule among 300 static trigger boxes and
// 200 static ground boxes spread along Z over 600 units.

#include "engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <array>
#include <cmath>
#include <vector>

namespace {

using namespace engine::physics;

constexpr float kStep = 0.02f;
constexpr float kLevelLength = 600.0f;
constexpr int kGroundLayer = 3;

struct Level {
  PhysicsWorld world;
  BodyId hero;

  explicit Level(BodyKind heroKind) {
    for (int i = 0; i < 200; ++i) {
      BodyDesc d;
      d.shape = ColliderShape::box({3.0f, 0.5f, 1.5f});
      d.pose.position = {0.0f, -0.5f, 1.5f + 3.0f * static_cast<float>(i)};
      d.layer = kGroundLayer;
      world.addBody(d);
    }
    for (int i = 0; i < 300; ++i) {
      BodyDesc d;
      d.shape = ColliderShape::box({1.5f, 1.0f, 0.5f});
      d.pose.position = {static_cast<float>(i % 3 - 1) * 1.5f, 1.0f,
                         2.0f * static_cast<float>(i) + 1.0f};
      d.trigger = true;
      world.addBody(d);
    }
    BodyDesc h;
    h.shape = ColliderShape::capsule(0.4f, 1.8f, {0.0f, 0.9f, 0.0f});
    h.kind = heroKind;
    h.pose.position = {0.0f, 0.0f, 0.0f};
    h.freezeRotation = {true, true, true};
    h.layer = 1;
    hero = world.addBody(h);
    // Let the hero settle on the ground first.
    for (int i = 0; i < 20; ++i) world.step(kStep);
    world.takeEvents();
  }

  float z() const { return world.pose(hero).position.z; }
};

void restartIfAtEnd(Level& level) {
  if (level.z() > kLevelLength - 5.0f)
    level.world.setPose(level.hero, {{0, 0.0f, 0}, {1, 0, 0, 0}}, true);
}

// Bullet's step alone, hero driven forward by velocity.
void BM_Step_DynamicHero(benchmark::State& state) {
  Level level(BodyKind::Dynamic);
  for (auto _ : state) {
    restartIfAtEnd(level);
    level.world.setLinearVelocity(level.hero, {0, level.world.linearVelocity(level.hero).y, 10});
    level.world.step(kStep);
    auto events = level.world.takeEvents();
    benchmark::DoNotOptimize(events.data());
  }
}
BENCHMARK(BM_Step_DynamicHero)->Unit(benchmark::kMicrosecond);

// What the hero really asks for each step: velocity, step, events and the short ground ray.
void BM_Step_DynamicHeroWithGroundRay(benchmark::State& state) {
  Level level(BodyKind::Dynamic);
  std::array<RayHit, 2> hits{};
  for (auto _ : state) {
    restartIfAtEnd(level);
    level.world.setLinearVelocity(level.hero, {0, level.world.linearVelocity(level.hero).y, 10});
    level.world.step(kStep);
    auto events = level.world.takeEvents();
    const glm::vec3 feet = level.world.pose(level.hero).position + glm::vec3{0, 0.1f, 0};
    benchmark::DoNotOptimize(level.world.raycast(feet, {0, -1, 0}, 0.3f, 1u << kGroundLayer, hits));
    benchmark::DoNotOptimize(events.data());
  }
}
BENCHMARK(BM_Step_DynamicHeroWithGroundRay)->Unit(benchmark::kMicrosecond);

// Hero moved from outside as a kinematic body (dead or scripted sequences).
void BM_Step_KinematicHero(benchmark::State& state) {
  Level level(BodyKind::Kinematic);
  float z = 0.0f;
  for (auto _ : state) {
    z += 10.0f * kStep;
    if (z > kLevelLength - 5.0f) z = 0.0f;
    level.world.setPose(level.hero, {{0, 0.0f, z}, {1, 0, 0, 0}});
    level.world.step(kStep);
    auto events = level.world.takeEvents();
    benchmark::DoNotOptimize(events.data());
  }
}
BENCHMARK(BM_Step_KinematicHero)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// Hazards of a long level on the bare world: N kinematic trigger boxes, each in a cell of its own,
// sliding back and forth (pushed every step), plus N static trigger spheres that never move.
void BM_Step_MovingKinematics(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  PhysicsWorld world;
  std::vector<BodyId> movers;
  for (int i = 0; i < n; ++i) {
    BodyDesc d;
    d.shape = ColliderShape::box({0.5f, 0.5f, 0.1f});
    d.kind = BodyKind::Kinematic;
    d.trigger = true;
    d.pose.position = {5.0f + 4.0f * static_cast<float>(i % 5), 0.5f,
                       2.5f * static_cast<float>(i / 5)};
    movers.push_back(world.addBody(d));
    BodyDesc s;
    s.shape = ColliderShape::sphere(0.5f);
    s.trigger = true;
    s.pose.position = {-5.0f - 4.0f * static_cast<float>(i % 5), 1.0f,
                       2.5f * static_cast<float>(i / 5)};
    world.addBody(s);
  }
  int frame = 0;
  for (auto _ : state) {
    const float dx = std::sin(static_cast<float>(frame++) * kStep * 3.0f);
    for (int i = 0; i < n; ++i) {
      Pose p{{5.0f + 4.0f * static_cast<float>(i % 5) + dx, 0.5f, 2.5f * static_cast<float>(i / 5)},
             {1, 0, 0, 0}};
      world.setPose(movers[static_cast<size_t>(i)], p);
    }
    world.step(kStep);
    auto events = world.takeEvents();
    benchmark::DoNotOptimize(events.data());
  }
}
BENCHMARK(BM_Step_MovingKinematics)->Arg(750)->Arg(1500)->Unit(benchmark::kMicrosecond);
}  // namespace
