// A whole frame of a 300-object scene at 1080 x 1920 on the offscreen driver: the simulation
// (engine step) and the rendering (scene collection and draw) timed separately.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render_scene/Camera.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/render_scene/SceneRenderer.h"

namespace {
struct Spin : engine::Component {
  float speed = 30.f;
  void update() override {
    transform().rotate({0.f, speed * engine::Engine::get().time().deltaTime(), 0.f});
  }
};

void build(engine::Scene& s) {
  auto& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.addComponent<engine::Camera>();
  cam.transform().setPosition({0, 6, -10});
  cam.transform().setEulerAngles({20, 0, 0});
  s.createObject("Sun").addComponent<engine::Light>().transform().setEulerAngles({50, 30, 0});
  const engine::render::Primitive kinds[] = {
      engine::render::Primitive::Box, engine::render::Primitive::Sphere,
      engine::render::Primitive::Cylinder, engine::render::Primitive::Capsule};
  for (int i = 0; i < 300; ++i) {
    auto& o = s.createObject("Item");
    o.transform().setPosition({float(i % 6) * 1.5f - 3.75f, 0.5f, float(i / 6) * 2.f});
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.primitive = kinds[i % 4];
    r.material().colour = {0.3f + 0.1f * float(i % 7), 0.5f, 0.9f - 0.1f * float(i % 5), 1.f};
    o.addComponent<Spin>();
  }
}
}  // namespace

static void BM_SceneFrame300Objects(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::platform::WindowOptions wo;
  wo.width = 1080;
  wo.height = 1920;
  wo.hidden = true;
  wo.vsync = false;
  auto window = engine::platform::Window::create(wo);
  auto renderer = window ? engine::render::Renderer::create() : nullptr;
  if (!renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  engine::Engine e;
  build(*e.scenes().activeScene());
  engine::SceneRenderer scene;
  engine::render::RenderFrame frame;
  double simMs = 0, renderMs = 0;
  long frames = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    e.step(1.f / 60.f);
    const auto t1 = std::chrono::steady_clock::now();
    scene.collect(e, frame);
    renderer->render(frame, 1080, 1920);
    glFinish();
    const auto t2 = std::chrono::steady_clock::now();
    simMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    renderMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    ++frames;
  }
  state.counters["sim_ms"] = simMs / double(frames);
  state.counters["render_ms"] = renderMs / double(frames);
  state.counters["draw_calls"] = double(renderer->lastStats().drawCalls);
}
BENCHMARK(BM_SceneFrame300Objects)->Iterations(600)->Unit(benchmark::kMillisecond);
