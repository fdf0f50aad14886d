// One simulation frame of a long level: the hero running down a 2,000-unit track past 200
// hazards from the content's templates (100 of them in their motion loops, 100 standing still),
// 300 coins and 20 enemies on the way, with physics, tweens and the state machine. Frames are
// stepped at 60 a second; each one is timed on its own (processor time of this thread, and wall
// time) so the report gives its p50 and p99.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "camera/CamerasController.h"
#include "core/SaveGame.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics_scene/BoxCollider.h"
#include "engine/physics_scene/PhysicsSystem.h"
#include "engine/storage/SaveDatabase.h"
#include "flow/GameMaster.h"
#include "fx/ParticlesPooling.h"
#include "game_types/GameTypes.h"
#include "player/PlayerController.h"
#include "track/OnWayEnemyController.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kLength = 2000.f;

struct LongLevel {
  std::shared_ptr<engine::SaveDatabase> db = engine::SaveDatabase::openInMemory();
  engine::Engine engine;
  GameMaster* gm = nullptr;
  PlayerController* pc = nullptr;
  int looping = 0, standing = 0, coins = 0, enemies = 0;

  template <class T>
  std::shared_ptr<T> asset(const std::string& name) {
    return engine.assets().get<T>(name);
  }
  engine::GameObject& spawn(const std::string& name, glm::vec3 at) {
    auto& g = engine::instantiate(*engine.assets().findTemplate(name));
    g.transform().setPosition(at);
    return g;
  }

  LongLevel() {
    Runner::Core::SaveGame::Open(db);
    registerGameTypes(engine.types());
    for (auto& e : engine.assets().mount(GAME_CONTENT_DIR, engine.types()))
      std::fprintf(stderr, "content: %s\n", e.c_str());
    engine.assets().find("Game Config");
    engine.assets().find("Database Item");
    engine::PhysicsSystem::install(engine);
    auto* in = &engine.service<engine::input::Input>();
    engine.addHook(engine::FramePhase::BeginFrame, [in] { in->beginFrame(); });
    asset<IntVariable>("Real level")->SetValue(2);
    asset<IntVariable>("Displayed level")->SetValue(2);

    auto& scene = *engine.scenes().activeScene();
    scene.createObject("Sound").addComponent<SoundManager>();
    scene.createObject("Cameras").addComponent<CamerasController>();
    scene.createObject("Pool").addComponent<ParticlesPooling>();
    auto& gmObj = scene.createObject("Game Master");
    gmObj.setActive(false);
    gm = &gmObj.addComponent<GameMaster>();
    gm->maxLevel = 10;
    gm->tapToPlayEvent = asset<GameEvent>("Tap to play");
    gm->onPlayerRevived = asset<GameEvent>("Player revived");
    gm->isRetrying = asset<BoolVariable>("Is retrying");
    gm->isKeyCollected = asset<BoolVariable>("Is key collected");
    gm->goldRewardType = asset<Runner::Core::BaseItem>("Gold");
    gm->keyRewardType = asset<Runner::Core::BaseItem>("Key");
    gm->currentRealLevel = asset<IntVariable>("Real level");
    gm->currentFakeLevel = asset<IntVariable>("Displayed level");
    gm->currentFakeGold = asset<IntVariable>("Gold collected in the level");
    gm->currentFakeKey = asset<IntVariable>("Keys collected in the level");
    gm->inventoryVariable = asset<InventoryVariable>("Inventory");
    gmObj.setActive(true);

    // The track in 40-unit pieces, as levels lay it.
    for (float z = -20.f; z < kLength; z += 40.f) {
      auto& ground = scene.createObject("Ground");
      ground.setLayer(engine::Layers::Ground);
      ground.transform().setPosition({0.f, -0.5f, z + 20.f});
      ground.addComponent<engine::BoxCollider>().size = {3.2f, 1.f, 40.f};
    }

    // The hero runs in the middle lane; hazards stand or move in the side lanes and beyond
    // them, as a level that leaves a way through would place them.
    const char* moving[] = {"Bouncing Ball", "Cylinder Obstacle", "Flat Cylinder",
                            "Obstacle Saw Horizontal", "Obstacle Saw Up Down"};
    const char* still[] = {"Obstacle Fence", "Obstacle Wall", "Mobile Bullet", "Swing Log"};
    for (int i = 0; i < 200; ++i) {
      const float z = 20.f + float(i) * (kLength - 40.f) / 200.f;
      const float side = (i % 2) ? 1.5f : -1.5f;
      if (i % 2 == 0) {
        // Moving ones: the shuttles go outwards from the right lane; axes and slamming hammers
        // stand beside the track.
        switch ((i / 2) % 7) {
          case 5:
            spawn("Rotating Axe", {3.4f, 3.f, z});
            break;
          case 6:
            spawn("Vertical Hammer", {1.0f, 0.f, z});
            break;
          default:
            spawn(moving[(i / 2) % 7], {1.5f, 0.f, z});
            break;
        }
        ++looping;
      } else {
        spawn(still[(i / 2) % 4], {side, 0.f, z});
        ++standing;
      }
    }
    for (int i = 0; i < 300; ++i, ++coins) spawn("Gold", {0.f, 0.f, 15.f + float(i) * 6.f});
    for (int i = 0; i < 20; ++i, ++enemies) {
      auto& e = spawn("On Way Enemy", {0.f, 0.f, 60.f + float(i) * 95.f});
      e.getComponent<OnWayEnemyController>()->attack = 5;
    }

    auto& hero = spawn("Hero", {0.f, 0.02f, 0.f});
    pc = hero.getComponent<PlayerController>();
    pc->SetAttack(500);  // wins every fight on the way
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    asset<GameEvent>("Tap to play")->Raise();
    for (int i = 0; i < 120; ++i) engine.step(kFrame);  // into the steady run
  }
};

}  // namespace

namespace {
// This thread's processor time: unlike the wall clock it leaves out the time other processes
// (parallel builds) take the core away.
double threadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}
}  // namespace

static void BM_TrackSimulationFrame(benchmark::State& state) {
  LongLevel level;
  std::vector<double> wall, cpu;
  wall.reserve(size_t(state.max_iterations));
  cpu.reserve(size_t(state.max_iterations));
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = threadMicros();
    level.engine.step(kFrame);
    cpu.push_back(threadMicros() - c0);
    wall.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["cpu_p50_us"] = quantile(cpu, 0.50);
  state.counters["cpu_p99_us"] = quantile(cpu, 0.99);
  state.counters["cpu_max_us"] = quantile(cpu, 1.0);
  state.counters["wall_p50_us"] = quantile(wall, 0.50);
  state.counters["wall_p99_us"] = quantile(wall, 0.99);
  state.counters["hero_z"] = level.pc->transform().position().z;
  state.counters["hero_dead"] = level.pc->IsDead() ? 1 : 0;
  state.counters["gold"] = level.gm->currentFakeGold->Value();
  state.counters["kills"] = level.pc->SlayedEnemies();
}
// 100 s of running at 60 frames a second: about 1,400 units of the 2,000-unit track.
BENCHMARK(BM_TrackSimulationFrame)->Iterations(6000)->Unit(benchmark::kMicrosecond);
