// The longest frame of the test level played with sound on: SDL2_mixer on SDL's dummy driver
// (real mixing into nothing), the persistent managers, then the level. Tap to play, keep right
// past the pit and run on into the boss area, where the boss music starts for the first time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "core/SaveGame.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio_scene/AudioSystem.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics_scene/PhysicsSystem.h"
#include "engine/storage/SaveDatabase.h"
#include "engine/tween/scene/TweenSystem.h"
#include "flow/GameMaster.h"
#include "game_types/GameTypes.h"
#include "messaging/GameEvent.h"

namespace {

struct LevelRun {
  double longestMs = 0.0;    // every frame after the first, wall time
  double bossFrameMs = 0.0;  // the frame that enters the battle cry (the boss music's first play)
  double longestCpuMs = 0.0, bossFrameCpuMs = 0.0;  // the same in main-thread CPU time
  bool reachedBoss = false;
};

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

LevelRun playTestLevel() {
  using Clock = std::chrono::steady_clock;
  LevelRun run;
  {
    engine::Engine e;
    Runner::Core::SaveGame::Open(engine::SaveDatabase::openInMemory());
    registerGameTypes(e.types());
    const std::filesystem::path content = GAME_CONTENT_DIR;
    e.assets().mount(content.string(), e.types());
    e.scenes().addSource(std::make_shared<engine::JsonSceneSource>(content / "scenes"));
    auto& input = e.service<engine::input::Input>();
    e.addHook(engine::FramePhase::BeginFrame, [&input] { input.beginFrame(); });
    engine::PhysicsSystem::install(e);
    engine::tween::TweenSystem::install(e);
    auto mixer = engine::audio::MixerAudioBackend::create();
    if (!mixer) return run;
    engine::AudioSystem::of(e).install(e, std::move(mixer));
    engine::AudioSystem::of(e).setClipFolder(content / "sounds");
    e.scenes().loadScene("Managers");  // the persistent managers alone, then the level
    e.scenes().loadScene("Test Level");

    const float dt = 1.f / 60.f;
    double lastCpuMs = 0.0;
    auto frame = [&] {
      const auto t0 = Clock::now();
      const double c0 = threadCpuMs();
      e.step(dt);
      lastCpuMs = threadCpuMs() - c0;
      run.longestCpuMs = std::max(run.longestCpuMs, lastCpuMs);
      return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    frame();  // start-up: every start step runs here
    run.longestCpuMs = 0.0;
    for (int i = 0; i < 20; ++i) run.longestMs = std::max(run.longestMs, frame());
    e.assets().get<GameEvent>("Tap to play")->Raise();
    run.longestMs = std::max(run.longestMs, frame());
    // Steer hard right and stay there: past the pit on the left.
    glm::vec2 p{500.f, 500.f};
    input.push(engine::input::InputEvent::touchDown(1, p));
    for (int i = 0; i < 8; ++i) {
      run.longestMs = std::max(run.longestMs, frame());
      p.x += 600.f;
      input.push(engine::input::InputEvent::touchMove(1, p));
    }
    input.push(engine::input::InputEvent::touchUp(1, p));
    for (int i = 0; i < 60 * 20 && !run.reachedBoss; ++i) {
      const double ms = frame();
      run.longestMs = std::max(run.longestMs, ms);
      auto* gm = GameMaster::Instance();
      if (gm && gm->CurrentIngameMode() == INGAME_MODE::ENDGAME_BATTLE_CRY) {
        run.reachedBoss = true;
        run.bossFrameMs = ms;
        run.bossFrameCpuMs = lastCpuMs;
      }
    }
    for (int i = 0; i < 60; ++i) run.longestMs = std::max(run.longestMs, frame());
  }
  return run;
}

}  // namespace

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Wall times suffer when the machine is busy (the main thread is preempted); the main thread's
// CPU time shows what the frame itself cost. Each figure is the median over the runs.
static void BM_TestLevelLongestFrameWithSound(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<double> longest, boss, longestCpu, bossCpu;
  for (auto _ : state) {
    const LevelRun r = playTestLevel();
    if (!r.reachedBoss) {
      state.SkipWithError("the hero never reached the boss area (or no audio device)");
      return;
    }
    longest.push_back(r.longestMs);
    boss.push_back(r.bossFrameMs);
    longestCpu.push_back(r.longestCpuMs);
    bossCpu.push_back(r.bossFrameCpuMs);
  }
  state.counters["longest_frame_ms"] = median(longest);
  state.counters["boss_area_frame_ms"] = median(boss);
  state.counters["longest_frame_cpu_ms"] = median(longestCpu);
  state.counters["boss_area_frame_cpu_ms"] = median(bossCpu);
}
BENCHMARK(BM_TestLevelLongestFrameWithSound)->Iterations(7)->Unit(benchmark::kMillisecond);
