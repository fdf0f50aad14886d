// Destroying wide trees and unloading wide scenes: the cost must grow with the number of
// objects, not with its square.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace {

struct Marker : engine::Component {};

// Only the destruction is timed; the tree is rebuilt with the clock paused because each iteration
// consumes it.
void BM_DestroyTreeOfSiblings(benchmark::State& state) {
  engine::Engine engine;
  auto& scene = engine.scenes().persistentScene();
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject& parent = scene.createObject("Parent");
    for (int64_t i = 0; i < state.range(0); ++i)
      scene.createObject("child", &parent.transform()).addComponent<Marker>();
    state.ResumeTiming();
    engine.destroyImmediate(parent);
  }
  state.SetComplexityN(state.range(0));
}
// The sizes run 1,024, 4,096, 16,384, 65,536 and 262,144. Linear teardown takes about 4 times as
// long at each step, quadratic about 16 times, and the complexity fit reports which curve matches.
BENCHMARK(BM_DestroyTreeOfSiblings)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_UnloadSceneOfRoots(benchmark::State& state) {
  engine::Engine engine;
  const auto count = state.range(0);
  engine.scenes().registerScene("Wide", [count](engine::Scene& s) {
    for (int64_t i = 0; i < count; ++i) s.createObject("root").addComponent<Marker>();
  });
  engine.scenes().registerScene("Empty", [](engine::Scene&) {});
  for (auto _ : state) {
    state.PauseTiming();
    engine.scenes().loadScene("Wide");
    state.ResumeTiming();
    // Loading the empty scene is what unloads the wide one. It creates no objects, so the timed
    // part is nearly all teardown, and the next iteration refills the wide scene off the clock.
    engine.scenes().loadScene("Empty");
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_UnloadSceneOfRoots)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
