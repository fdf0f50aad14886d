// Stepping cost of many concurrent float tweens: ours against tweeny, in one binary so both
// see the same compiler flags and machine. 10,000 tweens with an out-quad ease are stepped for
// 1,000 frames of 16 ms; the tweens last 20 s so every one is still running in the last frame.
// One iteration is the whole 1,000 frames (set-up excluded); "frame" is the time of one step
// over all 10,000 tweens and items_per_second counts tween steps.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include <tweeny/tweeny.h>

#include "engine/tween/TweenManager.h"

namespace {

using engine::tween::Ease;
using engine::tween::TweenManager;

constexpr int kTweens = 10'000;
constexpr int kFrames = 1'000;
constexpr float kFrameSeconds = 0.016f;
constexpr int kFrameMillis = 16;
constexpr float kDurationSeconds = 20.0f;

float endValue(int i) { return 1.0f + static_cast<float>(i % 97); }

void report(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kTweens * kFrames);
  state.counters["frame"] = benchmark::Counter(
      static_cast<double>(kFrames),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Ours_FloatPointer(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<float> values(kTweens, 0.0f);
    auto manager = std::make_unique<TweenManager>();
    for (int i = 0; i < kTweens; ++i) {
      manager->to(&values[static_cast<std::size_t>(i)], endValue(i), kDurationSeconds)
          .setEase(Ease::OutQuad);
    }
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) {
      manager->update(kFrameSeconds, kFrameSeconds);
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
    state.PauseTiming();
    manager.reset();
    state.ResumeTiming();
  }
  report(state);
}

void BM_Ours_GetterSetter(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<float> values(kTweens, 0.0f);
    auto manager = std::make_unique<TweenManager>();
    for (int i = 0; i < kTweens; ++i) {
      float* v = &values[static_cast<std::size_t>(i)];
      manager->to([v] { return *v; }, [v](float x) { *v = x; }, endValue(i), kDurationSeconds)
          .setEase(Ease::OutQuad);
    }
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) {
      manager->update(kFrameSeconds, kFrameSeconds);
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
    state.PauseTiming();
    manager.reset();
    state.ResumeTiming();
  }
  report(state);
}

void BM_Tweeny(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<float> values(kTweens, 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
      tweens.push_back(tweeny::from(0.0f)
                           .to(endValue(i))
                           .during(static_cast<std::uint32_t>(kDurationSeconds * 1000.0f))
                           .via(tweeny::easing::quadraticOut));
    }
    state.ResumeTiming();
    for (int frame = 0; frame < kFrames; ++frame) {
      for (std::size_t i = 0; i < tweens.size(); ++i) values[i] = tweens[i].step(kFrameMillis);
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
  }
  report(state);
}

}  // namespace

BENCHMARK(BM_Ours_FloatPointer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_GetterSetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tweeny)->Unit(benchmark::kMillisecond);
