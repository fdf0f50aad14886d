// Frame cost of the renderer on the offscreen (EGL, Mesa software) driver: a
// 300-object level with particles and a HUD at 1080 x 1920.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/DrawBatcher.h"
#include "engine/render/Renderer.h"

using namespace engine;
using namespace engine::render;

namespace {

// Members are destroyed in reverse order, so the textures and the renderer go before the window.
// Keep the window first, because the renderer has to be released while the window still exists.
// The renderer stays null when either creation fails, and the texture list is then empty.
struct Gl {
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<Renderer> renderer;
  std::vector<TextureId> textures;
};

// Builds the window, renderer and textures once, on the first call, and keeps them in a
// function-local static, so the runs of BM_RenderLevel share them. A failed set-up is kept too:
// later calls return the same null renderer and don't try again.
Gl& gl() {
  static Gl g = [] {
    Gl x;
    // Has to come before the window is created, because SDL picks its video driver when video
    // starts. The last argument replaces any value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::WindowOptions o;
    o.width = 1080;
    o.height = 1920;
    o.hidden = true;
    o.vsync = false;
    x.window = platform::Window::create(o);
    if (x.window) x.renderer = Renderer::create();
    if (x.renderer)
      for (int t = 0; t < 4; ++t) {
        std::vector<uint8_t> px(64 * 64 * 4);
        for (int i = 0; i < 64 * 64; ++i) {
          // A checkerboard of 8 x 8 texel cells, with t flipping which cells are bright. For t =
          // 0, texel 8 gives 1 + 0, which is odd and bright, while texel 520 (column 8, row 8)
          // gives 1 + 1, which is even and dark.
          const bool on = ((i % 64) / 8 + (i / 64) / 8 + t) % 2;
          px[i * 4] = on ? 255 : 180;
          // The dark green value depends on t, from 120 to 210, which still fits in a byte.
          px[i * 4 + 1] = on ? 230 : 120 + 30 * t;
          px[i * 4 + 2] = 160;
          px[i * 4 + 3] = 255;
        }
        x.textures.push_back(x.renderer->createTexture(64, 64, px.data()));
      }
    return x;
  }();
  return g;
}

// Builds the same frame for the same arguments, so runs are comparable: one ground plane plus 299
// objects makes 300 items, with 200 particles on top. The texture list may be empty; the objects
// then stay untextured.
RenderFrame level(const std::vector<TextureId>& textures, bool withUi) {
  RenderFrame f;
  f.camera.position = {0, 5, -8};
  f.camera.rotation = CameraView::lookRotation(f.camera.position, {0, 0, 10});
  f.fog = {true, {0.55f, 0.78f, 0.95f}, 40.f, 120.f};
  DrawItem ground;
  ground.primitive = Primitive::Plane;
  ground.world = glm::scale(glm::translate(glm::mat4(1), {0, 0, 60}), {10, 1, 140});
  ground.material.colour = {0.95f, 0.85f, 0.6f, 1};
  f.items.push_back(ground);
  const Primitive kinds[] = {Primitive::Box, Primitive::Sphere, Primitive::Cylinder,
                             Primitive::Capsule, Primitive::Wedge};
  for (int i = 0; i < 299; ++i) {
    DrawItem d;
    d.primitive = kinds[i % 5];
    // Vertices are scaled first, then turned, then moved, so the 0.6 scale changes neither the
    // spacing nor the position. Object 10 lands at x = 10 % 7 - 3 = 0 and z = 2 + 4 = 6.
    d.world = glm::rotate(glm::translate(glm::mat4(1), {(i % 7) - 3.f, 0.5f, 2.f + i * 0.4f}),
                          i * 0.3f, {0, 1, 0});
    d.world = glm::scale(d.world, glm::vec3(0.6f));
    d.material.colour = {0.3f + (i % 5) * 0.14f, 0.4f + (i % 3) * 0.2f, 0.9f - (i % 4) * 0.15f, 1};
    // The empty check also guards the modulo against a zero size. With four textures, object 6
    // takes texture 2.
    if (i % 3 == 0 && !textures.empty()) d.material.mainTexture = textures[i % textures.size()];
    if (i % 10 == 0) {
      d.material.transparent = true;
      d.material.colour.a = 0.5f;
    }
    if (i % 13 == 0) d.material.flash = {1, 1, 1, 0.6f};
    f.items.push_back(d);
  }
  for (int i = 0; i < 200; ++i) {
    ParticleQuad q;
    // Integer division puts ten particles in each row, 20 rows deep. Particle 37 has x = 7 * 0.4 -
    // 2 = 0.8 and z = 3 + 3 * 0.5 = 4.5.
    q.position = {(i % 10) * 0.4f - 2.f, 0.5f + (i % 7) * 0.2f, 3.f + (i / 10) * 0.5f};
    q.size = 0.3f;
    q.colour = {1, 0.8f, 0.2f, 0.8f};
    q.additive = i % 2 == 0;
    f.particles.push_back(q);
  }
  if (withUi) {
    f.ui.rect(UiRect::fromXYWH(40, 60, 1000, 140), {0, 0, 0, 0.35f});
    for (int i = 0; i < 6; ++i) {
      UiImage bar;
      bar.rect = UiRect::fromXYWH(60, 260 + i * 90.f, 960, 60);
      bar.colour = {0.2f, 0.9f, 0.3f, 1};
      bar.fillAmount = 0.15f * (i + 1);
      bar.fillMethod = i % 2 ? UiFillMethod::Radial360 : UiFillMethod::Horizontal;
      f.ui.image(bar);
    }
    for (int i = 0; i < 8; ++i) {
      UiText t;
      t.text = "GOLD 12.5K  LEVEL 27";
      t.rect = UiRect::fromXYWH(40, 900 + i * 110.f, 1000, 100);
      t.size = 72;
      t.outlineWidth = i % 2 ? 4.f : 0.f;
      f.ui.text(t);
    }
  }
  return f;
}

void BM_RenderLevel(benchmark::State& state) {
  Gl& g = gl();
  if (!g.renderer) {
    state.SkipWithError("no OpenGL context on the offscreen driver");
    return;
  }
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const RenderFrame f = level(g.textures, state.range(2) != 0);
  // This untimed frame, finished by glFinish, keeps first-use work out of the measured loop.
  g.renderer->render(f, w, h);  // warm up
  glFinish();
  double cpu = 0;
  for (auto _ : state) {
    g.renderer->render(f, w, h);
    // Waits until the drawing is complete, so an iteration covers rasterising and not just handing
    // over commands. The renderer's own cpuMs is summed apart from it and becomes submit_ms, an
    // average per frame, while the other counters describe the last frame.
    glFinish();
    cpu += g.renderer->lastStats().cpuMs;
  }
  const RenderStats& s = g.renderer->lastStats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["scene_calls"] = s.sceneDrawCalls;
  state.counters["submit_ms"] = cpu / static_cast<double>(state.iterations());
  state.counters["objects"] = s.instances;
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_RenderLevel)
    ->Args({1080, 1920, 1})
    ->Args({1080, 1920, 0})
    ->Args({540, 960, 1})
    ->ArgNames({"w", "h", "ui"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// Needs no OpenGL context: the batcher gets plain texture ids that no renderer created, and
// nothing is drawn. One batcher is reused across iterations, so buffers it may keep are part of
// what is measured.
void BM_BatchLevel(benchmark::State& state) {
  const RenderFrame f = level({TextureId{1}, TextureId{2}, TextureId{3}, TextureId{4}}, false);
  DrawBatcher b;
  for (auto _ : state) {
    b.build(f.items, f.camera.position);
    benchmark::DoNotOptimize(b.instances().data());
  }
  state.counters["batches"] = static_cast<double>(b.batches().size());
}
BENCHMARK(BM_BatchLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
