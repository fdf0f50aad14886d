// Per-frame costs of a busy menu screen: 40 panels of 10 elements (images, labels, buttons).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"

using namespace engine::ui;

namespace {

// Builds the menu in the engine's active scene: a canvas, an event system and 40 panels of ten
// cells. The events pointer refers to a component in that scene and owns nothing, so it is valid
// only as long as the engine member.
struct Screen {
  engine::Engine engine;
  EventSystem* events = nullptr;
  Screen() {
    auto& s = *engine.scenes().activeScene();
    auto& root = s.createObject("Canvas");
    root.addComponent<Canvas>().setScreenSize({1080, 2340});
    events = &s.createObject("Events").addComponent<EventSystem>();
    for (int p = 0; p < 40; ++p) {
      auto& panel = s.createObject("Panel", &root.transform());
      auto& rt = panel.addComponent<RectTransform>();
      rt.sizeDelta = {1000, 180};
      // Panels are 180 high but only 45 apart, so neighbours overlap. Their offsets run from 900
      // down to 900 - 39 * 45 = -855.
      rt.setAnchoredPosition({0, 900.f - 45.f * float(p)});
      panel.addComponent<Image>();
      panel.addComponent<CanvasGroup>().alpha = 0.9f;
      for (int i = 0; i < 10; ++i) {
        auto& e = s.createObject("Cell", &panel.transform());
        auto& ert = e.addComponent<RectTransform>();
        ert.sizeDelta = {90, 90};
        ert.setAnchoredPosition({-450.f + 100.f * float(i), 0});
        // In each panel, cells 0, 3, 6 and 9 are labels and the other six are images. Of those, 1,
        // 4 and 7 also get a button.
        if (i % 3 == 0)
          e.addComponent<Text>().text = "x100";
        else
          e.addComponent<Image>().sprite = "icon";
        if (i % 3 == 1) e.addComponent<Button>();
      }
    }
  }
};

void BM_CollectDrawList(benchmark::State& state) {
  Screen screen;
  size_t n = 0;
  for (auto _ : state) {
    auto list = collectDrawList(screen.engine);
    // The count is copied out because the list dies with each iteration.
    n = list.commands.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["commands"] = double(n);
}
BENCHMARK(BM_CollectDrawList)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
  Screen screen;
  // The point is the centre of the 1080 x 2340 screen.
  for (auto _ : state) benchmark::DoNotOptimize(raycastAll(screen.engine, {540, 1170}));
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

void BM_FrameWithATap(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    // Press and release use the same pointer and point, and both come before the step, so one
    // frame has a complete tap to handle.
    screen.events->pointerDown(0, {540, 1170});
    screen.events->pointerUp(0, {540, 1170});
    screen.engine.step(1 / 60.f);
  }
}
BENCHMARK(BM_FrameWithATap)->Unit(benchmark::kMicrosecond);

}  // namespace
