// Cost of a frame of particle effects: 40 looping emitters of 250 live particles each (10,000
// particles, the busiest scene we expect: gold bursts, trails, dust), with gravity and size and
// colour curves. "Simulate" is one engine step of 1/60 s over all of them; "Collect" gathers the
// world-space quads the renderer draws. items_per_second counts particles.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleRenderList.h"
#include "engine/particles/ParticleSystem.h"

namespace {

using namespace engine;

constexpr int kSystems = 40;
constexpr int kPerSystem = 250;
constexpr float kDt = 1.f / 60.f;

// Emitters at a steady state: as many born as die each second.
std::unique_ptr<Engine> makeScene(bool worldSpace) {
  auto e = std::make_unique<Engine>();
  Scene& scene = *e->scenes().activeScene();
  for (int i = 0; i < kSystems; ++i) {
    auto& ps = scene.createObject("Fx").addComponent<ParticleSystem>();
    ps.transform().setPosition({float(i), 0.f, 0.f});
    ps.maxParticles = kPerSystem;
    ps.startLifetime = FloatRange(1.5f, 2.5f);
    ps.rateOverTime = float(kPerSystem) / 2.f;
    ps.startSpeed = FloatRange(1.f, 3.f);
    ps.gravityModifier = 0.5f;
    ps.shape.type = ParticleShapeType::Sphere;
    ps.sizeOverLifetime.keys = {{0.f, 0.2f}, {0.3f, 1.f}, {1.f, 0.f}};
    ps.colourOverLifetime.keys = {{0.f, glm::vec4(1.f)}, {1.f, glm::vec4(1.f, 1.f, 1.f, 0.f)}};
    ps.simulationSpace =
        worldSpace ? ParticleSimulationSpace::World : ParticleSimulationSpace::Local;
  }
  for (int f = 0; f < 180; ++f) e->step(kDt);  // fill up
  return e;
}

int liveParticles(Engine& e) {
  int n = 0;
  for (auto* ps : e.findObjectsOfType<ParticleSystem>()) n += ps->particleCount();
  return n;
}

void BM_Simulate(benchmark::State& state) {
  auto e = makeScene(state.range(0) != 0);
  const int live = liveParticles(*e);
  for (auto _ : state) e->step(kDt);
  state.SetItemsProcessed(state.iterations() * live);
  state.counters["particles"] = live;
}
BENCHMARK(BM_Simulate)->Arg(0)->Arg(1)->ArgNames({"world"})->Unit(benchmark::kMicrosecond);

void BM_Collect(benchmark::State& state) {
  auto e = makeScene(false);
  std::vector<ParticleQuadData> quads;
  for (auto _ : state) {
    quads.clear();
    ParticleRenderList::collect(*e, quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(quads.size()));
  state.counters["particles"] = double(quads.size());
}
BENCHMARK(BM_Collect)->Unit(benchmark::kMicrosecond);

}  // namespace
