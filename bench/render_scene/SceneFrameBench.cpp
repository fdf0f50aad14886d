// A whole frame of a 300-object scene at 1080 x 1920 on the offscreen driver: the simulation
// (engine step) and the rendering (scene collection and draw) timed separately. And a long
// level (1.5 km, about 2,000 meshes) run through with and without the visibility optimiser.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render_scene/Camera.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/render_scene/SceneRenderer.h"
#include "engine/render_scene/VisibilityOptimizer.h"

namespace {
// Keeps the items moving: at speed 30 and a step of 1/60 s each turns by 0.5 about y, so no
// transform stays the same from one frame to the next.
struct Spin : engine::Component {
  float speed = 30.f;
  void update() override {
    transform().rotate({0.f, speed * engine::Engine::get().time().deltaTime(), 0.f});
  }
};

// Lays the items in six columns 1.5 apart (x from -3.75 to 3.75) and 50 rows 2 apart. Item 7, for
// example, is in column 1 and row 1, at x = -2.25 and z = 2.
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
    // Shape repeats every 4 items, red every 7 and blue every 5, so a full combination comes back
    // only after 140 items.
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
  // The window comes first because the renderer needs its GL context. If either fails the renderer
  // is null, so one check covers both, and as locals the renderer is destroyed before the window.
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
    // GL may queue commands and return early. Waiting here puts the drawing itself inside
    // render_ms, not just the handing over of commands, and keeps it from spilling into the next
    // frame's sim_ms.
    glFinish();
    const auto t2 = std::chrono::steady_clock::now();
    simMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    renderMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    ++frames;
  }
  // These two are means over the run, while draw_calls below is taken from the last frame alone.
  state.counters["sim_ms"] = simMs / double(frames);
  state.counters["render_ms"] = renderMs / double(frames);
  state.counters["draw_calls"] = double(renderer->lastStats().drawCalls);
}
BENCHMARK(BM_SceneFrame300Objects)->Iterations(600)->Unit(benchmark::kMillisecond);

namespace {
constexpr float kLevelLength = 1500.f;

// A long level in the test level's look: ground strips, trees on both sides, hazards of four
// textures on the track, gates and rows of coins. Returns the camera.
engine::Camera& buildLongLevel(engine::Scene& s,
                               const std::vector<engine::render::TextureId>& tex) {
  using engine::render::Primitive;
  // Makes one object per mesh, so the number of calls is the number of meshes. A texture id that
  // isn't valid leaves the renderer's own texture setting untouched.
  auto mesh = [&](Primitive p, glm::vec3 at, glm::vec3 scale, glm::vec4 colour,
                  engine::render::TextureId texture = {}) {
    auto& o = s.createObject("Mesh");
    o.transform().setPosition(at);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<engine::MeshRenderer>();
    r.primitive = p;
    r.material().colour = colour;
    if (texture.valid()) r.setTextureId(texture);
  };
  // 150 strips laid end to end: the centre is half a length ahead of z, so the first covers 0 to
  // 10.
  for (float z = 0.f; z < kLevelLength; z += 10.f)
    mesh(Primitive::Box, {0, -0.5f, z + 5.f}, {3.2f, 1.f, 10.f}, {0.95f, 0.9f, 0.6f, 1});
  mesh(Primitive::Plane, {0, -1.05f, kLevelLength * 0.5f}, {80.f, 1.f, kLevelLength + 100.f},
       {0.45f, 0.8f, 0.4f, 1});
  int i = 0;
  // 167 stations with a trunk and a crown on each side make 668 meshes. The distance from the
  // middle cycles through 6, 7 and 8.
  for (float z = 0.f; z < kLevelLength; z += 9.f, ++i)
    for (float side : {-1.f, 1.f}) {
      const float x = side * (6.f + float(i % 3));
      mesh(Primitive::Cylinder, {x, 0.f, z}, {0.35f, 1.f, 0.35f}, {0.5f, 0.32f, 0.2f, 1});
      mesh(Primitive::Sphere, {x, 1.6f, z}, glm::vec3(2.f), {0.2f, 0.7f, 0.3f, 1});
    }
  const Primitive hazards[] = {Primitive::Box, Primitive::Cylinder, Primitive::Capsule,
                               Primitive::Wedge};
  // The counter restarts so that shapes, lanes and textures begin at their first entry. It picks
  // one of four shapes and a lane at x = -1, 0 or 1; with four textures, shape and texture advance
  // together, so each shape keeps the same texture.
  i = 0;
  for (float z = 20.f; z < kLevelLength; z += 5.f, ++i)
    mesh(hazards[i % 4], {float(i % 3) - 1.f, 0.5f, z}, glm::vec3(0.6f), {1, 1, 1, 1},
         tex.empty() ? engine::render::TextureId{} : tex[size_t(i) % tex.size()]);
  // 29 gates of three meshes: a panel with alpha 0.6 between two opaque posts.
  for (float z = 50.f; z < kLevelLength; z += 50.f) {
    mesh(Primitive::Box, {0, 1.5f, z}, {3.2f, 1.6f, 0.08f}, {0.3f, 0.6f, 1.f, 0.6f});
    mesh(Primitive::Box, {-1.65f, 0.8f, z}, {0.12f, 3.f, 0.12f}, {1, 1, 1, 1});
    mesh(Primitive::Box, {1.65f, 0.8f, z}, {0.12f, 3.f, 0.12f}, {1, 1, 1, 1});
  }
  // The coins are the largest group, 745 of them. With the strips, the plane, trees, hazards and
  // gates the level comes to 1,947 meshes.
  for (float z = 10.f; z < kLevelLength; z += 2.f)
    mesh(Primitive::Cylinder, {0.f, 0.6f, z}, {0.4f, 0.05f, 0.4f}, {1.f, 0.85f, 0.2f, 1});

  auto& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  auto& camera = cam.addComponent<engine::Camera>();
  camera.fieldOfView = 55.f;
  camera.farClipPlane = 300.f;
  s.createObject("Sun").addComponent<engine::Light>().transform().setEulerAngles({50, 30, 0});
  auto& settings = s.createObject("Fog").addComponent<engine::RenderSettingsComponent>();
  // The fog ends at 140 but the far plane is at 300, so meshes between the two are past the fog's
  // end and still within the camera's depth range.
  settings.fogStartDistance = 40.f;
  settings.fogEndDistance = 140.f;
  return camera;
}
}  // namespace

// Arg: 1 with the visibility optimiser (told the level's camera), 0 without. The camera runs
// down the level behind the hero at 15 m/s, as in play.
static void BM_LongLevelRunThrough(benchmark::State& state) {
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
  std::vector<engine::render::TextureId> textures;
  for (int t = 0; t < 4; ++t) {
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int p = 0; p < 32 * 32; ++p) {
      // A checkerboard of 4-pixel squares. For t = 0, pixel (5, 0) gives 1 + 0 + 0, which is odd,
      // so it takes the "on" colour; an odd t swaps the two kinds of square.
      const bool on = ((p % 32) / 4 + (p / 32) / 4 + t) % 2;
      px[size_t(p) * 4] = uint8_t(on ? 230 : 120);
      px[size_t(p) * 4 + 1] = uint8_t(80 + 40 * t);
      px[size_t(p) * 4 + 2] = uint8_t(on ? 90 : 200);
      px[size_t(p) * 4 + 3] = 255;
    }
    textures.push_back(renderer->createTexture(32, 32, px.data()));
  }
  engine::Engine e;
  auto& scene = *e.scenes().activeScene();
  auto& camera = buildLongLevel(scene, textures);
  // The scene is otherwise the same for both arguments, so a difference in the counters comes from
  // this component.
  if (state.range(0) != 0)
    scene.createObject("Optimizer").addComponent<engine::VisibilityOptimizer>().setCamera(&camera);
  engine::SceneRenderer collector;
  // Width over height, 0.5625, has to match the size given to render below.
  collector.aspect = 1080.f / 1920.f;
  engine::render::RenderFrame frame;
  double collectMs = 0, renderMs = 0, drawCalls = 0, sceneCalls = 0, drawn = 0, culled = 0,
         triangles = 0;
  long frames = 0;
  for (auto _ : state) {
    // 0.25 units a frame is 15 a second at 60 steps. The wrap at 1,400 keeps the camera off the
    // level's end; 600 frames get only to 149.75, so it isn't reached at the present iteration
    // count.
    const float z = std::fmod(float(frames) * 0.25f, kLevelLength - 100.f);
    camera.transform().setPosition({0.f, 6.5f, z - 8.5f});
    camera.transform().setRotation(
        engine::render::CameraView::lookRotation({0.f, 6.5f, z - 8.5f}, {0.f, 1.f, z + 7.f}));
    // The camera is placed before the step, so components updating in it see this frame's view.
    // The step is outside both timers: work done in it shows in the benchmark's overall time but
    // not in collect_ms or render_ms.
    e.step(1.f / 60.f);
    const auto t0 = std::chrono::steady_clock::now();
    collector.collect(e, frame);
    const auto t1 = std::chrono::steady_clock::now();
    renderer->render(frame, 1080, 1920);
    glFinish();
    const auto t2 = std::chrono::steady_clock::now();
    collectMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    renderMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
    const auto& st = renderer->lastStats();
    drawCalls += st.drawCalls;
    sceneCalls += st.sceneDrawCalls;
    drawn += st.instances;
    triangles += st.triangles;
    culled += double(collector.lastCulledCount());
    ++frames;
  }
  const double n = double(frames);
  // Items kept plus items culled in the last frame; the counters below are means over all frames.
  state.counters["meshes"] = double(collector.lastItemCount() + collector.lastCulledCount());
  state.counters["collect_ms"] = collectMs / n;
  state.counters["render_ms"] = renderMs / n;
  state.counters["draw_calls"] = drawCalls / n;
  state.counters["scene_calls"] = sceneCalls / n;
  state.counters["drawn"] = drawn / n;
  state.counters["culled"] = culled / n;
  state.counters["triangles"] = triangles / n;
}
BENCHMARK(BM_LongLevelRunThrough)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("optimiser")
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
