// A frame of the lucky wheel while it turns: the wheel's angle, the pointer, eight slice
// contents kept upright, in one engine step (the 60 fps budget is 16.7 ms a frame). And one
// rebuild of the slices, which happens when the wheel is made and after an inventory change.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "ui/boxes/SpinWheelManager.h"

namespace {

using Runner::Core::UI::SpinWheelManager;

struct Wheel {
  engine::Engine engine;
  SpinWheelManager* spin = nullptr;
  Wheel() {
    auto& scene = *engine.scenes().activeScene();
    auto& root = scene.createObject("Spin");
    root.addComponent<engine::ui::RectTransform>();
    auto& wheel = scene.createObject("Wheel", &root.transform());
    wheel.addComponent<engine::ui::RectTransform>().sizeDelta = {640.f, 640.f};
    spin = &root.addComponent<SpinWheelManager>();
    spin->wheel = wheel.ref();
    spin->handle = scene.createObject("Pointer", &root.transform()).ref();
    spin->autoGenerateParent = wheel.ref();
    spin->spinRounds = 1000000;  // it keeps turning for the whole run
    for (int i = 0; i < 8; ++i)
      spin->items.push_back({std::to_string(i * 100), "icon_gold", 1, {1, 1, 1, 1}});
    spin->AutoGenerateSpin();
    engine.step(1.f / 60.f);
  }
};

void BM_WheelSpinningFrame(benchmark::State& state) {
  Wheel w;
  w.spin->OnSpinButtonClick();
  for (auto _ : state) w.engine.step(1.f / 60.f);
  state.counters["spinning"] = w.spin->IsWheelSpinning() ? 1 : 0;
}
BENCHMARK(BM_WheelSpinningFrame);

// The same engine step with the wheel at rest, to set the wheel's own share apart.
void BM_WheelIdleFrame(benchmark::State& state) {
  Wheel w;
  for (auto _ : state) w.engine.step(1.f / 60.f);
}
BENCHMARK(BM_WheelIdleFrame);

void BM_WheelRebuildSlices(benchmark::State& state) {
  Wheel w;
  for (auto _ : state) {
    w.spin->AutoGenerateSpin();
    w.engine.step(1.f / 60.f);  // the old slices go at the end of the frame
  }
}
BENCHMARK(BM_WheelRebuildSlices);

}  // namespace
