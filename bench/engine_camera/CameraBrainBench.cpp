// The camera brain's pass in a level's shape: eleven virtual cameras, the live one following a
// running hero with damping and noise; with and without a blend from another following camera.
#include <benchmark/benchmark.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render_scene/Camera.h"

namespace {
using namespace engine::camera;

struct Level {
  engine::Engine engine;
  engine::GameObject* hero = nullptr;
  CameraBrain* brain = nullptr;
  std::vector<VirtualCamera*> cams;

  Level() {
    auto& scene = *engine.scenes().activeScene();
    auto& main = scene.createObject("Main Camera");
    main.addComponent<engine::Camera>();
    brain = &main.addComponent<CameraBrain>();
    brain->defaultBlend.time = 1e9f;  // a blend that never ends
    hero = &scene.createObject("Hero");
    for (int i = 0; i < 11; ++i) {
      auto& o = scene.createObject("Camera " + std::to_string(i));
      auto& c = o.addComponent<VirtualCamera>();
      c.follow = hero->transformRef();
      c.followDamping = {0.f, 0.35f, 0.f};
      c.lookAt = hero->transformRef();
      c.priority = i == 0 ? 1000 : 1;
      o.addComponent<CameraNoise>();
      cams.push_back(&c);
    }
    brain->updateCameras(1.f / 60.f);
  }
  void frame(float& z) {
    z += 0.25f;
    hero->transform().setPosition({0.f, 0.f, z});
    brain->updateCameras(1.f / 60.f);
  }
};

void BM_BrainPass(benchmark::State& state) {
  Level level;
  if (state.range(0)) {  // blending from camera 0 into camera 1
    level.cams[1]->priority = 2000;
    level.brain->updateCameras(1.f / 60.f);
  }
  float z = 0.f;
  for (auto _ : state) level.frame(z);
  state.SetLabel(state.range(0) ? "two cameras blending" : "one live camera");
}
BENCHMARK(BM_BrainPass)->Arg(0)->Arg(1);
}  // namespace
