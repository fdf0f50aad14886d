/*
 * Measures two engine costs with one tiny component type: stepping a scene full of live
 * components, and turning scene JSON into objects. The first builds its scene in code and times
 * only the steps; the second makes its text once, then parses, registers and loads it in each
 * timed iteration.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace {
struct Spinner : engine::Component {
  float angle = 0.f;
  float speed = 1.f;
  // The constant step avoids a clock lookup, leaving one multiply and one add per component.
  void update() override { angle += speed * 0.016f; }
  void reflect(engine::FieldIO& io) override {
    engine::field(io, "angle", angle);
    engine::field(io, "speed", speed);
  }
};
}  // namespace

// One frame of the loop with 10,000 live components doing trivial work.
static void BM_Frame10kComponents(benchmark::State& state) {
  engine::Engine e;
  auto& scene = *e.scenes().activeScene();
  for (int i = 0; i < 100; ++i) {
    auto& parent = scene.createObject("Group");
    for (int j = 0; j < 100; ++j)
      scene.createObject("Spinner", &parent.transform()).addComponent<Spinner>();
  }
  // The first step absorbs start-up work before timing begins.
  e.step(1.f / 60.f);
  for (auto _ : state) e.step(1.f / 60.f);
  state.counters["components"] = double(e.liveComponentCount());
}
BENCHMARK(BM_Frame10kComponents)->Unit(benchmark::kMicrosecond);

// Reading and building a scene file of 2,000 objects (each with a transform and a component).
static void BM_LoadScene2000Objects(benchmark::State& state) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < 2000; ++i) {
    if (i) text += ",";
    text +=
        R"({"name": "Item )" + std::to_string(i) + R"(", "position": [)" + std::to_string(i) +
        R"(, 0, 1], "rotation": [0, 90, 0], "components": [{"type": "Spinner", "speed": 2.5}]})";
  }
  text += "]}";
  engine::Engine e;
  // The JSON names its component "Spinner", so the type must be registered under that name before
  // the text is built into a scene.
  e.types().component<Spinner>("Spinner");
  for (auto _ : state) {
    auto prepared = engine::JsonSceneSource::prepareText("bench.json", text);
    e.scenes().registerScene("Bench", [prepared](engine::Scene& s) { prepared->build(s); });
    // From the second iteration on, this load also replaces the previous 2,000 objects, so their
    // teardown is part of the measured time.
    auto* s = e.scenes().loadScene("Bench");
    benchmark::DoNotOptimize(s);
  }
  state.SetLabel(std::to_string(text.size() / 1024) + " KiB of JSON");
}
BENCHMARK(BM_LoadScene2000Objects)->Unit(benchmark::kMillisecond);
