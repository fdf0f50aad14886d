// A window with a spinning box, a few particles and some UI, to check the
// platform and render layers by eye. F3 toggles the frame overlay, F11
// fullscreen, Escape quits.
//   render_demo [--offscreen] [--frames N] [--screenshot out.png] [--landscape]
#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/DisplayCheck.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

// Sets only shape, transform and base colour; the rest of the material keeps its defaults. Despite
// the name, it serves every primitive in the demo scene.
render::DrawItem box(render::Primitive p, glm::mat4 world, glm::vec4 colour) {
  render::DrawItem d;
  d.primitive = p;
  d.world = world;
  d.material.colour = colour;
  return d;
}

// Builds the whole frame afresh from the time and the touch count and keeps no state between
// calls, so equal inputs give an equal picture.
render::RenderFrame buildFrame(double t, const input::Input& in) {
  using namespace render;
  RenderFrame f;
  f.camera.position = {0.f, 4.f, -6.f};
  f.camera.rotation = CameraView::lookRotation(f.camera.position, {0.f, 0.5f, 5.f});
  f.fog = {true, {0.55f, 0.78f, 0.95f}, 20.f, 60.f};
  f.items.push_back(
      box(Primitive::Plane,
          glm::translate(glm::mat4(1), {0, 0, 25}) * glm::scale(glm::mat4(1), {8, 1, 70}),
          {0.95f, 0.85f, 0.6f, 1}));
  // Seconds are used directly as radians, so the box makes a full turn in about 6.28 s.
  const float spin = static_cast<float>(t);
  f.items.push_back(box(
      Primitive::Box,
      glm::translate(glm::mat4(1), {0, 1.f, 3}) * glm::rotate(glm::mat4(1), spin, {0.3f, 1, 0.2f}),
      {0.95f, 0.2f, 0.25f, 1}));
  const Primitive kinds[] = {Primitive::Sphere, Primitive::Cylinder, Primitive::Capsule,
                             Primitive::Wedge};
  // Even objects stand on the left and odd ones on the right, 3 units apart in depth. Object 5 is
  // a cylinder (5 % 4 = 1) at x = 2.5, z = 21.
  for (int i = 0; i < 16; ++i) {
    const float z = 6.f + i * 3.f, x = (i % 2 ? 2.5f : -2.5f);
    f.items.push_back(
        box(kinds[i % 4],
            glm::translate(glm::mat4(1), {x, 0.6f, z}) * glm::scale(glm::mat4(1), glm::vec3(0.8f)),
            {0.3f + 0.05f * i, 0.5f, 1.f - 0.04f * i, 1}));
  }
  for (int i = 0; i < 40; ++i) {
    ParticleQuad q;
    // Neighbours are 0.7 radians apart and each sits 0.03 higher, which forms a spiral around the
    // box at z = 3. It circles at two radians per second.
    const float a = i * 0.7f + spin * 2.f;
    q.position = {std::cos(a) * 1.6f, 1.f + 0.03f * i, 3.f + std::sin(a) * 1.6f};
    q.size = 0.35f;
    q.colour = {1.f, 0.8f, 0.2f, 0.9f};
    q.additive = true;
    f.particles.push_back(q);
  }
  // HUD: gold counter, level bar, a radial timer, a button.
  f.ui.rect(UiRect::fromXYWH(40, 60, 1000, 140), {0, 0, 0, 0.35f});
  UiText gold;
  gold.text = "GOLD 1.2K";
  gold.rect = UiRect::fromXYWH(70, 60, 500, 140);
  gold.size = 84;
  gold.alignH = UiAlignH::Left;
  gold.colour = {1, 0.85f, 0.2f, 1};
  gold.outlineWidth = 5;
  f.ui.text(gold);
  UiImage bar;
  bar.rect = UiRect::fromXYWH(600, 100, 400, 60);
  bar.colour = {0.2f, 0.9f, 0.3f, 1};
  // The fraction wraps, so the bar fills in 5 s and starts again: t = 7 gives 1.4, which becomes
  // 0.4. The radial timer below does the same over 4 s.
  bar.fillAmount = static_cast<float>(std::fmod(t * 0.2, 1.0));
  bar.cornerRadius = 0;
  f.ui.rect(bar.rect, {0.1f, 0.1f, 0.1f, 0.8f});
  f.ui.image(bar);
  UiImage timer;
  timer.rect = UiRect::fromCentre({900, 400}, {200, 200});
  timer.texture = TextureId{};  // plain
  timer.colour = {1, 1, 1, 0.9f};
  timer.fillMethod = UiFillMethod::Radial360;
  timer.fillOrigin = UiFillOrigin::Top;
  timer.fillAmount = static_cast<float>(std::fmod(t * 0.25, 1.0));
  f.ui.image(timer);
  UiImage button;
  button.rect = UiRect::fromCentre({540, 1650}, {600, 180});
  button.colour = {0.15f, 0.55f, 1, 1};
  button.cornerRadius = 40;
  f.ui.image(button);
  f.ui.text("TAP TO PLAY", button.rect, 90, {1, 1, 1, 1});
  UiText hint;
  hint.text = in.touchCount() > 0 ? "touching" : "drag the mouse, F3 overlay, F11 fullscreen";
  hint.rect = UiRect::fromXYWH(0, 1800, 1080, 80);
  hint.size = 44;
  hint.shadowOffset = {3, 3};
  f.ui.text(hint);
  return f;
}

}  // namespace

// Returns 0 after a normal end, 1 when the window, renderer or screenshot fails, and 2 when there
// is no display.
int main(int argc, char** argv) {
  bool offscreen = false, landscape = false;
  // A negative count runs until the user quits. A count of 0, which atoi also returns for text
  // that isn't a number, draws no frame.
  int frames = -1;
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    // Options with a value consume the next argument. If it is absent, the option is ignored, as
    // are unknown arguments.
    if (!std::strcmp(argv[i], "--offscreen"))
      offscreen = true;
    else if (!std::strcmp(argv[i], "--landscape"))
      landscape = true;
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
      screenshot = argv[++i];
  }
  if (offscreen) setenv("SDL_VIDEODRIVER", "offscreen", 1);

  platform::WindowOptions wo;
  wo.title = "render demo";
  wo.landscape = landscape;
  std::string why;
  auto window = platform::Window::create(wo, &why);
  if (!window) {
    spdlog::error("{}", why);
    return 1;
  }
  if (platform::runningWithoutDisplay()) {
    spdlog::error("{}", platform::noDisplayMessage());
    return 2;
  }
  auto renderer = render::Renderer::create({}, &why);
  if (!renderer) {
    spdlog::error("{}", why);
    return 1;
  }
  input::Input input;
  input.setMouseAsTouch(true);
  platform::EventPump pump(*window, input);
  platform::SteadyClock clock;
  platform::FramePacer pacer(clock);
  // The pacer is switched on only when vsync does not already pace the loop at 60 Hz, so that the
  // two don't both hold back a frame.
  pacer.setEnabled(
      !platform::FramePacer::vsyncPaces(window->vsync(), window->refreshRateHz(), 60.0));
  renderer->setOverlayVisible(true);

  double t = 0.0, frameMs = 0.0;
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    const platform::PumpResult r = pump.pump();
    if (r.quit) break;
    input.beginFrame();
    if (input.backPressed()) break;
    if (input.keyPressed(input::Key::F3)) renderer->toggleOverlay();
    const glm::ivec2 size = window->drawableSize();
    // Reports the previous frame's duration, since the current one is known only after pacing. The
    // first frame therefore reports 0.
    renderer->reportFrameTimes(frameMs, 0.0);
    renderer->render(buildFrame(t, input), size.x, size.y);
    // Has to happen after rendering and before the swap, which leaves the back buffer undefined.
    // It needs a frame count, as an open-ended run has no known last frame: with --frames 120 it
    // is taken at frame 119.
    if (!screenshot.empty() && frames > 0 && frame == frames - 1) {
      if (!renderer->writePng(screenshot)) return 1;
      spdlog::info("wrote {}", screenshot);
    }
    window->swapBuffers();
    const double dt = pacer.pace();
    frameMs = dt * 1000.0;
    // With a frame count the clock advances by a fixed 1/60 s whatever the real speed, so a given
    // frame shows the same moment on each run. Frame 119 is at about 1.98 s. Without a count, real
    // time drives the animation.
    t += frames > 0 ? 1.0 / 60.0 : dt;
  }
  // Releases the renderer explicitly while the window still exists.
  renderer.reset();
  return 0;
}
