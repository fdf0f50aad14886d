// Long levels: the test level with hundreds or thousands of extra moving colliders beside the
// track (spinning pick-ups, sliding saws, swinging hammers, all in endless loops), played by the
// autoplay bot through the game's own set-up. Reported per frame of simulation (Engine::step):
// p50, p99 and the longest, as time the main thread spent (CPU, which other work on the machine
// does not inflate) and as wall time; and the headless speed as simulated seconds per wall
// second.
//
// The load case starts in the test level, loads a long level in the background with its
// activation held (as the loading cover does), lets it in, taps to play and runs to the level's
// fifth second, at 60 frames a second of real time as in a window (the reader works beside the
// frames). It reports the longest frame of the whole stretch, and of each part of it.

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/tween/scene/SceneTweens.h"
#include "game/GameApp.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
constexpr float kFrame = 1.f / 60.f;

// A saw: slides along x and back, forever.
struct BenchSlidingHazard : engine::Component {
  float distance = 2.f;
  float duration = 1.5f;
  void reflect(engine::FieldIO& io) override {
    engine::field(io, "distance", distance);
    engine::field(io, "duration", duration);
  }
  void start() override {
    const glm::vec3 p = transform().localPosition();
    engine::tween::localMoveTo(gameObject(), p + glm::vec3(distance, 0.f, 0.f), duration)
        .setEase(engine::tween::Ease::InOutSine)
        .setLoops(engine::tween::kInfiniteLoops, engine::tween::LoopType::Yoyo);
  }
};

// A hammer: swings its own object (the pivot) about z and back, forever.
struct BenchSwingingHazard : engine::Component {
  float angle = 45.f;
  float duration = 1.2f;
  void reflect(engine::FieldIO& io) override {
    engine::field(io, "angle", angle);
    engine::field(io, "duration", duration);
  }
  void start() override {
    engine::tween::localRotateTo(gameObject(), {0.f, 0.f, angle}, duration)
        .setEase(engine::tween::Ease::InOutQuad)
        .setLoops(engine::tween::kInfiniteLoops, engine::tween::LoopType::Yoyo);
  }
};

json vec(float x, float y, float z) { return json::array({x, y, z}); }

// The test level plus `movers` moving colliders: half pick-ups, a quarter saws, a quarter
// hammers (a pivot and a head), each in a cell of its own (nothing touches anything) along both
// sides of the track, out of the hero's reach.
json longLevel(int movers) {
  std::ifstream in(fs::path(GAME_CONTENT_DIR) / "scenes" / "Test Level.json");
  json level = json::parse(in);
  json& objects = level["objects"];
  for (int i = 0; i < movers; ++i) {
    const float side = i % 2 ? 1.f : -1.f;
    const float x = side * (5.f + float(i / 2 % 5) * 4.f);
    const float z = float(i / 10) * 2.5f;
    const int kind = i % 4;  // 0, 1: pick-up; 2: saw; 3: hammer
    json o;
    if (kind < 2) {
      o = {{"name", "Coin " + std::to_string(i)},
           {"position", vec(x, 1.f, z)},
           {"components",
            {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.5f}},
             {{"type", "AutoRotate"}, {"rotationSpeed", vec(0.f, 180.f, 0.f)}}}}};
    } else if (kind == 2) {
      o = {{"name", "Saw " + std::to_string(i)},
           {"position", vec(x, 0.5f, z)},
           {"components",
            {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
             {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", vec(1.f, 1.f, 0.2f)}},
             {{"type", "BenchSlidingHazard"},
              {"distance", 1.f},
              {"duration", 1.f + float(i % 7) * 0.1f}}}}};
    } else {
      o = {{"name", "Hammer " + std::to_string(i)},
           {"position", vec(x, 3.f, z)},
           {"rotation", vec(0.f, 0.f, -45.f)},
           {"components",
            {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
             {{"type", "BenchSwingingHazard"},
              {"angle", 45.f},
              {"duration", 0.8f + float(i % 5) * 0.1f}}}},
           {"children",
            {{{"name", "Head"},
              {"position", vec(0.f, -2.f, 0.f)},
              {"components",
               {{{"type", "BoxCollider"},
                 {"isTrigger", true},
                 {"size", vec(0.8f, 0.8f, 0.8f)}}}}}}}};
    }
    objects.push_back(std::move(o));
  }
  return level;
}

// Scene files of the long levels, written once per run of the benchmark binary.
const fs::path& levelFolder() {
  static const fs::path folder = [] {
    const fs::path dir =
        fs::temp_directory_path() / ("power-runner-long-levels-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    for (int n : {300, 1000, 3000})
      std::ofstream(dir / "scenes" / ("Long Level " + std::to_string(n) + ".json"))
          << longLevel(n).dump();
    return dir;
  }();
  return folder;
}

struct Game {
  std::unique_ptr<GameApp> app;
  long long frame = 0;

  explicit Game(const std::string& scene) {
    RunOptions o;
    o.headless = true;
    o.scene = scene;
    o.saveDir = (levelFolder() / "saves").string();
    app = std::make_unique<GameApp>(o);
    app->onEngineReady = [](engine::Engine& e) {
      e.types().component<BenchSlidingHazard>("BenchSlidingHazard");
      e.types().component<BenchSwingingHazard>("BenchSwingingHazard");
      e.scenes().addSource(std::make_shared<engine::JsonSceneSource>(levelFolder() / "scenes"));
    };
    if (!app->setUp()) throw std::runtime_error("the level cannot be set up");
  }
  engine::Engine& engine() { return app->engine(); }

  // The autoplay bot's input: a tap at frame 30 after `from`, then a slow weave.
  void play(long long from) {
    using engine::input::InputEvent;
    auto& in = engine().service<engine::input::Input>();
    const long long f = frame - from;
    const glm::vec2 size{540.f, 960.f};
    if (f == 30) in.push(InputEvent::touchDown(5, size * 0.5f));
    if (f == 31) in.push(InputEvent::touchUp(5, size * 0.5f));
    if (f < 60) return;
    const float x = size.x * (0.5f + 0.3f * std::sin(float(f - 60) / 40.f));
    if (f == 60)
      in.push(InputEvent::touchDown(6, {x, size.y * 0.75f}));
    else
      in.push(InputEvent::touchMove(6, {x, size.y * 0.75f}));
  }

  struct Cost {
    double cpu = 0.0, wall = 0.0;  // seconds
  };
  // One frame, and what it cost.
  Cost step() {
    const double c0 = threadCpu();
    const auto t0 = std::chrono::steady_clock::now();
    engine().step(kFrame);
    ++frame;
    return {threadCpu() - c0,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()};
  }
  static double threadCpu() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
  }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// Ten seconds of play after one second in the level, each iteration in a fresh game.
void BM_LongLevelFrame(benchmark::State& state) {
  const int movers = int(state.range(0));
  std::vector<double> cpu, wall;
  double simulated = 0.0, wallSum = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    Game game("Long Level " + std::to_string(movers));
    for (int i = 0; i < 60; ++i) {
      game.play(0);
      game.step();
    }
    state.ResumeTiming();
    for (int i = 0; i < 600; ++i) {
      game.play(0);
      const Game::Cost c = game.step();
      cpu.push_back(c.cpu);
      wall.push_back(c.wall);
      wallSum += c.wall;
      simulated += kFrame;
    }
    state.PauseTiming();
    game.app.reset();
    state.ResumeTiming();
  }
  state.counters["p50_ms"] = percentile(cpu, 0.50) * 1e3;
  state.counters["p99_ms"] = percentile(cpu, 0.99) * 1e3;
  state.counters["max_ms"] = percentile(cpu, 1.0) * 1e3;
  state.counters["wall_p50_ms"] = percentile(wall, 0.50) * 1e3;
  state.counters["wall_p99_ms"] = percentile(wall, 0.99) * 1e3;
  state.counters["x_realtime"] = simulated / wallSum;
}
BENCHMARK(BM_LongLevelFrame)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// From the request to load a 3,000-mover level to its fifth second, at 60 frames a second.
void BM_LoadLongLevelToFifthSecond(benchmark::State& state) {
  struct Longest {
    double cpu = 0.0, wall = 0.0;
    void add(const Game::Cost& c) {
      cpu = std::max(cpu, c.cpu);
      wall = std::max(wall, c.wall);
    }
  } all, held, activation, after;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Game game("Test Level");
    for (int i = 0; i < 10; ++i) game.step();
    state.ResumeTiming();
    auto next = std::chrono::steady_clock::now();
    const auto paced = [&] {
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
      return game.step();
    };
    auto op = game.engine().scenes().loadSceneAsync("Long Level 3000");
    op->allowSceneActivation = false;
    // The cover takes half a second to close; activation waits for it and for the load.
    long long waited = 0;
    while (!op->isDone()) {
      if (waited >= 30 && op->progress() >= 0.9f) op->allowSceneActivation = true;
      const bool activating = op->allowSceneActivation;
      const Game::Cost c = paced();
      all.add(c);
      (activating ? activation : held).add(c);
      ++frames;
      if (++waited > 100000) {
        state.SkipWithError("the load never finished");
        return;
      }
    }
    if (op->failed()) {
      state.SkipWithError("the level failed to load");
      return;
    }
    const long long from = game.frame;
    for (int i = 0; i < 300; ++i) {
      game.play(from);
      const Game::Cost c = paced();
      all.add(c);
      after.add(c);
      ++frames;
    }
    state.PauseTiming();
    game.app.reset();
    state.ResumeTiming();
  }
  state.counters["longest_ms"] = all.cpu * 1e3;
  state.counters["longest_wall_ms"] = all.wall * 1e3;
  state.counters["held_max_ms"] = held.cpu * 1e3;
  state.counters["activation_ms"] = activation.cpu * 1e3;
  state.counters["after_max_ms"] = after.cpu * 1e3;
  state.counters["frames"] = double(frames) / double(state.iterations());
}
BENCHMARK(BM_LoadLongLevelToFifthSecond)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
