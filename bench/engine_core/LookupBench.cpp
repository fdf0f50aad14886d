#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Peers.h"
#include "engine/core/Scene.h"

// What game code pays, on frame paths, to find per-engine and per-scene state.
namespace {
struct IHero {
  virtual ~IHero() = default;
  virtual int attack() const = 0;
};
struct Hero : engine::Component, IHero {
  int attack() const override { return 3; }
  void onEnable() override { engine::joinPeers<IHero>(*this); }
  void onDisable() override { engine::leavePeers<IHero>(*this); }
};
struct Director : engine::Component {
  void awake() override { engine::setSceneInstance(*this); }
};
template <int N>
struct Service {
  int value = N;
};

// An engine like a level: a level scene beside the persistent one, a few services made.
struct Level {
  engine::Engine engine;
  Hero* hero;
  Level() {
    engine.service<Service<1>>();
    engine.service<Service<2>>();
    engine.service<Service<3>>();
    engine.scenes().registerScene("Level", [this](engine::Scene& s) {
      s.createObject("Director").addComponent<Director>();
      hero = &s.createObject("Hero").addComponent<Hero>();
    });
    engine.scenes().loadScene("Level");
  }
};
}  // namespace

// engine.service<T>() of a service already made (the physics system, the save stores...).
static void BM_ServiceLookup(benchmark::State& state) {
  Level l;
  for (auto _ : state) benchmark::DoNotOptimize(engine::Engine::get().service<Service<2>>().value);
}
BENCHMARK(BM_ServiceLookup);

// A scene-local singleton's Instance() (GameMaster::Instance() and the like).
static void BM_SceneInstanceLookup(benchmark::State& state) {
  Level l;
  for (auto _ : state) benchmark::DoNotOptimize(engine::findSceneInstance<Director>());
}
BENCHMARK(BM_SceneInstanceLookup);

// A peer found by interface in the asker's scene, then read.
static void BM_FindPeer(benchmark::State& state) {
  Level l;
  for (auto _ : state) benchmark::DoNotOptimize(engine::findPeer<IHero>(*l.hero)->attack());
}
BENCHMARK(BM_FindPeer);
