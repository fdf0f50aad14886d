// Re-binding a 30-row list box (a daily reward calendar) with its grid, and laying out a grid.
#include <benchmark/benchmark.h>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "ui/lists/BaseBox.h"
#include "ui/lists/UIGrid.h"

using namespace OrbitEngine::UI;

namespace {

struct Day {
  int reward = 0;
};
struct DayRow : BaseItem<Day> {};
struct Calendar : BaseBox<DayRow, Day> {};

void BM_RepaintThirtyRows(benchmark::State& state) {
  engine::Engine engine;
  // The template below names its component "DayRow", so the type is registered under that same
  // name before the text is parsed.
  engine.types().component<DayRow>("DayRow");
  auto& s = *engine.scenes().activeScene();
  auto& holder = s.createObject("Days");
  auto& grid = holder.addComponent<UIGrid>();
  // Seven columns put 30 days in five rows, the last holding two.
  grid.col = 7;
  auto& box = s.createObject("Calendar").addComponent<Calendar>();
  box.attachMent = holder.ref();
  box.itemTemplate = engine::parseTemplate(
      "Day", "day.json", R"({"object": {"name": "Day", "components": [{"type": "DayRow"}]}})");
  std::vector<std::shared_ptr<Day>> days;
  for (int i = 0; i < 30; ++i) days.push_back(std::make_shared<Day>(Day{i}));
  // The first fill happens outside the loop, so the timed calls work on a box that already holds
  // these same 30 items.
  box.setDataSource(days);
  for (auto _ : state) box.setDataSource(days);
}
BENCHMARK(BM_RepaintThirtyRows)->Unit(benchmark::kMicrosecond);

void BM_GridReposition(benchmark::State& state) {
  engine::Engine engine;
  auto& s = *engine.scenes().activeScene();
  auto& g = s.createObject("Grid");
  auto& grid = g.addComponent<UIGrid>();
  grid.col = 4;
  // Cells are created in number order, which isn't plain text order: there Cell10 comes before
  // Cell2.
  grid.sorting = Sorting::Alphabetic;
  for (int i = 0; i < state.range(0); ++i)
    s.createObject("Cell" + std::to_string(i), &g.transform());
  for (auto _ : state) grid.Reposition();
}
// With four columns these sizes make 3 and 25 rows.
BENCHMARK(BM_GridReposition)->Arg(12)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
