// The game's start as a player sees it, through the executable's own start-up (headless):
//  - ColdStartToHomeScreen: from nothing (a new engine, the content mounted, a fresh save) to
//    the first frame of the home screen over a loaded level: the splash, "Home" beside it, the
//    saved level loaded behind the cover. Wall time; the median of 10 starts is the figure.
//    Counters split it: setUp (types, content index, save, audio and physics set up), then the
//    frames until Home is built, until the level is in, and until it has started.
//  - LevelSwitchLongestFrame: from the home screen, a load-scene request (as the end of a
//    level raises it) through the closing cover, the background load and the opening cover;
//    the longest frame of the switch (wall time of one engine step), the frame count, and the
//    longest frame of the home screen idling before it, for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "flow/GameManager.h"
#include "flow/GameMaster.h"
#include "flow/HomeScript.h"
#include "game/GameApp.h"
#include "messaging/GameEvent.h"

namespace {
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

std::filesystem::path freshSave(const char* tag, int run) {
  const auto dir = std::filesystem::path(GAME_BINARY_DIR) / "bench-saves" /
                   (std::string(tag) + "-" + std::to_string(run));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

bool homeScreenShown() {
  auto* home = Runner::Core::HomeScript::Instance();
  return home && home->container && home->container->activeInHierarchy() &&
         home->checkingTapToPlayBtn && home->checkingTapToPlayBtn->activeInHierarchy();
}

RunOptions headless(const std::filesystem::path& save, long long frames) {
  RunOptions o;
  o.headless = true;
  o.saveDir = save.string();
  o.frames = frames;
  return o;
}

void ColdStartToHomeScreen(benchmark::State& state) {
  int run = 0;
  double setUpMs = 0, homeFrames = 0, levelFrames = 0, startedFrames = 0;
  for (auto _ : state) {
    const auto save = freshSave("cold", run++);
    const auto t0 = Clock::now();
    double reached = -1, setUp = -1;
    long long homeAt = -1, levelAt = -1, startedAt = -1;
    {
      GameApp app(headless(save, 40));
      app.script = [&](long long frame, engine::input::Input&) {
        if (setUp < 0) setUp = msSince(t0);
        auto& scenes = engine::Engine::get().scenes();
        if (homeAt < 0 && Runner::Core::HomeScript::Instance()) homeAt = frame;
        if (levelAt < 0 && scenes.sceneByName("Level 1")) levelAt = frame;
        if (reached < 0 && homeScreenShown()) {
          reached = msSince(t0);
          startedAt = frame;
        }
      };
      app.run();
    }
    if (reached < 0) {
      state.SkipWithError("the home screen never showed");
      return;
    }
    state.SetIterationTime(reached / 1000.0);
    setUpMs += setUp;
    homeFrames += double(homeAt);
    levelFrames += double(levelAt);
    startedFrames += double(startedAt);
  }
  const double n = double(state.iterations());
  state.counters["setUp_ms"] = setUpMs / n;
  state.counters["home_built_frame"] = homeFrames / n;
  state.counters["level_in_frame"] = levelFrames / n;
  state.counters["home_screen_frame"] = startedFrames / n;
}
BENCHMARK(ColdStartToHomeScreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

// The same start drawn through the renderer without a screen (SDL's offscreen driver, Mesa's
// software rasteriser): from GameApp's construction (no process start) to the moment the first
// frame showing the home screen has been drawn and swapped.
void ColdStartToHomeScreenDrawn(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  int run = 0;
  for (auto _ : state) {
    const auto save = freshSave("drawn", run++);
    const auto t0 = Clock::now();
    double drawn = -1, firstFrame = -1;
    bool shownLastFrame = false;
    {
      RunOptions o;
      o.saveDir = save.string();
      o.screenshot = (save / "shot.png").string();
      o.frames = 12;
      o.mute = true;
      GameApp app(o);
      app.script = [&](long long frame, engine::input::Input&) {
        if (frame == 1 && firstFrame < 0) firstFrame = msSince(t0);
        if (shownLastFrame && drawn < 0) drawn = msSince(t0);  // that frame has been drawn
        shownLastFrame = homeScreenShown();
      };
      app.run();
    }
    if (drawn < 0) {
      state.SkipWithError("the home screen never showed");
      return;
    }
    state.SetIterationTime(drawn / 1000.0);
    state.counters["first_frame_drawn_ms"] = firstFrame;
  }
}
BENCHMARK(ColdStartToHomeScreenDrawn)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

void LevelSwitchLongestFrame(benchmark::State& state) {
  int run = 0;
  for (auto _ : state) {
    const auto save = freshSave("switch", run++);
    double longest = 0, total = 0, longestBefore = 0;
    int frames = 0, switched = -1, phase = 0;
    Clock::time_point frameStart;
    {
      GameApp app(headless(save, 400));
      app.script = [&](long long frame, engine::input::Input&) {
        if (phase == 1) {  // the frame just stepped belongs to the switch
          const double ms = msSince(frameStart);
          longest = std::max(longest, ms);
          total += ms;
          ++frames;
          if (homeScreenShown() && GameMaster::Instance() &&
              GameMaster::Instance()->gameObject().scene() != nullptr &&
              engine::Engine::get().scenes().sceneByName("Level 2")) {
            phase = 2;
            switched = frames;
          }
        }
        if (phase == 0 && frame > 30) longestBefore = std::max(longestBefore, msSince(frameStart));
        if (phase == 0 && homeScreenShown() && frame > 60) {
          // As a won level does: the next real level, then the request.
          auto* gm = Runner::Core::GameManager::Instance();
          gm->CurrentLevel->SetValue(2);
          gm->GetSceneManager()->_onloadSceneEvent->Raise();
          phase = 1;
        }
        frameStart = Clock::now();
      };
      app.run();
    }
    if (switched < 0) {
      state.SkipWithError("the next level never showed");
      return;
    }
    state.SetIterationTime(longest / 1000.0);
    state.counters["switch_frames"] = switched;
    state.counters["longest_before_ms"] = longestBefore;  // the home screen idling
    state.counters["mean_frame_ms"] = total / frames;
  }
}
BENCHMARK(LevelSwitchLongestFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
}  // namespace
