#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"

using engine::Time;

namespace {
// Fixed steps the clock runs in each of `frames` frames of dt.
std::vector<int> stepsPerFrame(Time& t, float dt, long long frames) {
  std::vector<int> out;
  out.reserve(size_t(frames));
  for (long long i = 0; i < frames; ++i) {
    t.beginFrame(dt);
    const int n = t.takeDueFixedSteps();
    for (int s = 0; s < n; ++s) {
      t.beginFixedStep();
      t.endFixedStep();
    }
    out.push_back(n);
  }
  return out;
}

// What the engine logs while it lives.
struct LogCapture {
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink =
      std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
  std::shared_ptr<spdlog::logger> previous = spdlog::default_logger();
  LogCapture() {
    auto logger = std::make_shared<spdlog::logger>("capture", sink);
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
  }
  ~LogCapture() { spdlog::set_default_logger(previous); }
  std::vector<std::string> lines(spdlog::level::level_enum level) const {
    std::vector<std::string> out;
    for (auto& m : sink->last_raw())
      if (m.level == level) out.emplace_back(m.payload.data(), m.payload.size());
    return out;
  }
};
}  // namespace

struct FrameRate {
  const char* name;
  float fps;
};

class FixedStepTiming : public ::testing::TestWithParam<FrameRate> {};

// An hour of play: the last minute runs its fixed steps in the same frames as the first one,
// and the step count is the game time in fixed deltas.
TEST_P(FixedStepTiming, AnHourLaterStepsFallInTheSameFramesAsInTheFirstMinute) {
  const float dt = 1.f / GetParam().fps;
  const long long minute = (long long)(60.0 * GetParam().fps + 0.5);
  Time t;
  const auto first = stepsPerFrame(t, dt, minute);
  stepsPerFrame(t, dt, 58 * minute);
  const auto last = stepsPerFrame(t, dt, minute);
  EXPECT_EQ(first, last);
  EXPECT_NEAR(t.time(), 3600.0, 3600.0 * 1e-6);
  const double steps = t.time() / double(t.fixedDeltaTime());
  EXPECT_NEAR(double(t.fixedStepCount()), steps, 1.0);
  EXPECT_DOUBLE_EQ(t.droppedFixedTime(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, FixedStepTiming,
                         ::testing::Values(FrameRate{"At60", 60.f}, FrameRate{"At50", 50.f},
                                           FrameRate{"At30", 30.f}, FrameRate{"At144", 144.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeTest, AtTheStepRateEveryFrameRunsExactlyOneStep) {
  Time t;
  const auto steps = stepsPerFrame(t, 0.02f, 180000);  // an hour
  for (size_t i = 0; i < steps.size(); ++i) ASSERT_EQ(steps[i], 1) << "frame " << i;
}

TEST(TimeTest, ACutBacklogIsLoggedOnceWithTheTimeDropped) {
  LogCapture log;
  Time t;
  t.setMaximumDeltaTime(10.f);
  // Three stalls of a second in a row: 16 steps each (0.32 s), the rest is dropped.
  const auto stalled = stepsPerFrame(t, 1.f, 3);
  EXPECT_EQ(stalled, (std::vector<int>{16, 16, 16}));
  EXPECT_NEAR(t.droppedFixedTime(), 3 * 0.68, 1e-4);
  auto warnings = log.lines(spdlog::level::warn);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("0.680 s of game time dropped"), std::string::npos) << warnings[0];

  // Once frames are short again the steps keep up, and the streak is summed up once.
  const auto after = stepsPerFrame(t, 0.02f, 5);
  EXPECT_EQ(after, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(log.lines(spdlog::level::warn).size(), 1u);
  auto infos = log.lines(spdlog::level::info);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("3 frames in a row that dropped 2.040 s"), std::string::npos) << infos[0];
}

TEST(TimeTest, ChangingTheFixedDeltaKeepsTheStepsAlreadyRun) {
  Time t;
  stepsPerFrame(t, 0.1f, 10);  // 1 s: 50 steps of 0.02
  EXPECT_EQ(t.fixedStepCount(), 50);
  t.setFixedDeltaTime(0.05f);
  stepsPerFrame(t, 0.1f, 10);  // 1 s more: 20 steps of 0.05
  EXPECT_EQ(t.fixedStepCount(), 70);
  EXPECT_NEAR(t.fixedTime(), 2.0, 1e-5);
}
