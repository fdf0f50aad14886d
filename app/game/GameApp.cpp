#include "game/GameApp.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackServices.h"
#include "engine/haptics/ControllerHaptics.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleRenderList.h"
#include "engine/platform/DisplayCheck.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render_scene/SceneRenderer.h"
#include "engine/ui_render/UiRenderBridge.h"
#include "game_types/GameBootstrap.h"

namespace {
constexpr float kHeadlessStep = 1.f / 60.f;

uint64_t fnv(uint64_t h, const void* data, size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}
}  // namespace

GameApp::GameApp(RunOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  if (engine_) engine_->sendApplicationQuit();  // runs under its own engine
  sceneRenderer_.reset();
  engine_.reset();  // its save stores close with it
  haptics_.reset();
}

bool GameApp::setUp() {
  engine_ = std::make_unique<engine::Engine>();
  auto& e = *engine_;
  // Another game may be running in this process (tests): this one's code runs on its engine.
  engine::Engine::Scope scope(e);
  // Sound and rumble in a window run (the device opens before any scene asks for its clips);
  // headless runs, replays and screenshots play silently.
  const bool windowRun = !options_.headless && options_.replay.empty();
  GameBootstrap how;
  how.contentDir = options_.contentDir.empty() ? GAME_CONTENT_DIR : options_.contentDir;
  how.seed = options_.seed;
  how.saveDir = options_.saveDir;
  how.sound = windowRun && !options_.mute && options_.screenshot.empty();
  bootstrapGame(e, how);  // content errors are logged; the good files stay usable
  sceneRenderer_ = std::make_unique<engine::SceneRenderer>();
  auto& input = e.service<engine::input::Input>();
  input.setMouseAsTouch(true);
  input.observer = [this](const engine::input::InputEvent& ev) {
    if (recording_on_) pendingEvents_.push_back(ev);
  };
  if (windowRun && options_.screenshot.empty()) {
    haptics_ = std::make_shared<engine::haptics::ControllerHaptics>();
    engine::feedback::FeedbackServices::setHaptics(haptics_);
  }
  if (onEngineReady) onEngineReady(e);
  startScene_ = options_.scene;
  if (startScene_.empty()) startScene_ = e.scenes().exists("Test Level") ? "Test Level" : "Home";
  // "Home" brings the persistent managers (saved progress) before the first level.
  if (startScene_ != "Home" && e.scenes().exists("Home") && !e.scenes().loadScene("Home"))
    spdlog::error("the \"Home\" scene cannot be loaded; playing without saved progress");
  if (!e.scenes().loadScene(startScene_)) {
    std::fprintf(stderr, "power-runner: the scene \"%s\" cannot be loaded (see the log above)\n",
                 startScene_.c_str());
    return false;
  }
  if (options_.autoplay && !script) installAutoplay();
  recording_.seed = options_.seed;
  recording_.scene = startScene_;
  recording_.mouseAsTouch = true;
  recording_on_ = !options_.record.empty();
  return true;
}

void GameApp::installAutoplay() {
  // Taps the middle of the screen, then drags one finger left and right across the lower half.
  script = [](long long frame, engine::input::Input& in) {
    using engine::input::InputEvent;
    const glm::vec2 size{540.f, 960.f};
    if (frame == 30) in.push(InputEvent::touchDown(5, size * 0.5f));
    if (frame == 31) in.push(InputEvent::touchUp(5, size * 0.5f));
    if (frame < 60) return;
    const float x = size.x * (0.5f + 0.3f * std::sin(float(frame - 60) / 40.f));
    if (frame == 60)
      in.push(InputEvent::touchDown(6, {x, size.y * 0.75f}));
    else
      in.push(InputEvent::touchMove(6, {x, size.y * 0.75f}));
  };
}

int GameApp::run() {
  if (!options_.replay.empty()) return runReplay();
  if (!setUp()) return 1;
  engine::Engine::Scope scope(*engine_);
  return options_.headless ? runHeadless() : runWindow();
}

void GameApp::stepFrame(float dt) {
  engine::Engine::Scope scope(*engine_);  // the script is game code too
  auto& input = engine_->service<engine::input::Input>();
  if (script) script(frame_, input);
  if (recording_on_) {
    recording_.frames.push_back({dt, std::move(pendingEvents_)});
    pendingEvents_.clear();
  }
  engine_->step(dt);
  ++frame_;
}

void GameApp::stepHeadlessFrame() { stepFrame(kHeadlessStep); }

long long GameApp::frameBudget(float dt) const {
  if (options_.frames >= 0) return options_.frames;
  if (options_.seconds >= 0) return (long long)(options_.seconds / dt + 0.5);
  return -1;
}

void GameApp::finishRecording() {
  if (!recording_on_) return;
  std::string err;
  if (!recording_.save(options_.record, &err))
    std::fprintf(stderr, "power-runner: %s\n", err.c_str());
}

uint64_t GameApp::stateHash() const {
  uint64_t h = 1469598103934665603ull;
  std::vector<const engine::GameObject*> stack;
  for (auto* s : engine_->scenes().allScenes()) {
    h = fnv(h, s->name().data(), s->name().size());
    for (auto it = s->roots().rbegin(); it != s->roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      const auto* g = stack.back();
      stack.pop_back();
      h = fnv(h, g->name().data(), g->name().size());
      const bool active = g->activeInHierarchy();
      h = fnv(h, &active, 1);
      // Rounded so that the hash speaks of the game's state, not of float noise in printing.
      const glm::vec3 p = g->transform().position();
      const long long q[3] = {std::llround(p.x * 1000), std::llround(p.y * 1000),
                              std::llround(p.z * 1000)};
      h = fnv(h, q, sizeof q);
      const auto& ch = g->transform().children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(it->get());
    }
  }
  const long long frames = engine_->time().frameCount();
  return fnv(h, &frames, sizeof frames);
}

int GameApp::runHeadless() {
  const long long frames = [&] {
    auto b = frameBudget(kHeadlessStep);
    return b < 0 ? (long long)(10.0 / kHeadlessStep) : b;
  }();
  const auto t0 = std::chrono::steady_clock::now();
  for (long long i = 0; i < frames; ++i) stepHeadlessFrame();
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  finishRecording();
  size_t objects = 0;
  for (auto* s : engine_->scenes().allScenes()) objects += s->objectCount();
  std::printf(
      "headless: %lld frames, %.2f s simulated in %.3f s real, %zu objects, scene \"%s\", state "
      "hash %016llx\n",
      frames, engine_->time().time(), real, objects, startScene_.c_str(),
      (unsigned long long)stateHash());
  return 0;
}

int GameApp::runReplay() {
  RunRecording rec;
  std::string err;
  if (!RunRecording::load(options_.replay, rec, &err)) {
    std::fprintf(stderr, "power-runner: cannot replay: %s\n", err.c_str());
    return 1;
  }
  options_.seed = rec.seed;
  options_.scene = rec.scene;
  options_.record.clear();
  if (!setUp()) return 1;
  engine::Engine::Scope scope(*engine_);
  engine_->service<engine::input::Input>().setMouseAsTouch(rec.mouseAsTouch);
  script = [&rec](long long frame, engine::input::Input& in) {
    for (auto& ev : rec.frames[size_t(frame)].events) in.push(ev);
  };
  for (auto& f : rec.frames) stepFrame(f.dt);
  std::printf("replay: %zu frames, %.2f s simulated, scene \"%s\", state hash %016llx\n",
              rec.frames.size(), engine_->time().time(), startScene_.c_str(),
              (unsigned long long)stateHash());
  return 0;
}

int GameApp::runWindow() {
  // A screenshot run renders without a screen on purpose.
  const bool offscreenOnPurpose = !options_.screenshot.empty();
  if (offscreenOnPurpose && !std::getenv("SDL_VIDEODRIVER"))
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::platform::WindowOptions wo;
  wo.title = "Power Runner";
  wo.width = options_.width;
  wo.height = options_.height;
  wo.landscape = options_.landscape;
  wo.fullscreen = options_.fullscreen;
  wo.hidden = offscreenOnPurpose;
  std::string err;
  auto window = engine::platform::Window::create(wo, &err);
  if (!window) {
    std::fprintf(stderr,
                 "power-runner: cannot open a window: %s\nTry --headless to run without one.\n",
                 err.c_str());
    return 2;
  }
  if (!offscreenOnPurpose && engine::platform::runningWithoutDisplay()) {
    std::fprintf(stderr, "%s\n", engine::platform::noDisplayMessage().c_str());
    return 2;
  }
  auto renderer = engine::render::Renderer::create({}, &err);
  if (!renderer) {
    std::fprintf(stderr, "power-runner: cannot start the renderer: %s\n", err.c_str());
    return 2;
  }
  const std::string content = options_.contentDir.empty() ? GAME_CONTENT_DIR : options_.contentDir;
  sceneRenderer_->loadTexture = [&renderer, content](const std::string& path) {
    return renderer->loadTexture((std::filesystem::path(content) / path).string());
  };
  engine::UiRenderBridge ui;
  std::map<std::string, engine::render::TextureId> sprites;
  ui.spriteTexture = [&](const std::string& name) {
    auto it = sprites.find(name);
    if (it != sprites.end()) return it->second;
    const auto path = std::filesystem::path(content) / "sprites" / (name + ".png");
    std::error_code ec;
    auto id = std::filesystem::exists(path, ec) ? renderer->loadTexture(path.string())
                                                : engine::render::TextureId{};
    sprites[name] = id;
    return id;
  };
  std::vector<engine::ParticleQuadData> quads;
  sceneRenderer_->producers.push_back([&](engine::render::RenderFrame& f) {
    quads.clear();
    engine::ParticleRenderList::collect(*engine_, quads);
    for (auto& q : quads) {
      engine::render::ParticleQuad p;
      p.position = q.position;
      p.size = q.size;
      p.colour = q.colour;
      p.rotation = q.rotation;
      p.additive = q.additive;
      if (!q.texture.empty()) p.texture = ui.spriteTexture(q.texture);
      f.particles.push_back(p);
    }
  });
  auto& input = engine_->service<engine::input::Input>();
  engine::platform::EventPump pump(*window, input);
  engine::platform::SteadyClock clock;
  engine::platform::FramePacer pacer(clock, 60.0);
  pacer.setEnabled(!engine::platform::FramePacer::vsyncPaces(true, window->refreshRateHz(), 60.0));
  engine::render::RenderFrame frame;
  const long long budget = frameBudget(1.f / 60.f);
  float dt = 1.f / 60.f;
  for (long long i = 0; budget < 0 || i < budget; ++i) {
    auto res = pump.pump();
    bool quit = res.quit;
    for (auto s : res.signals) {
      using engine::platform::AppSignal;
      if (s == AppSignal::Pause) engine_->sendApplicationPause(true);
      if (s == AppSignal::Resume) engine_->sendApplicationPause(false);
      if (s == AppSignal::FocusLost) engine_->sendApplicationFocus(false);
      if (s == AppSignal::FocusGained) engine_->sendApplicationFocus(true);
    }
    if (quit) break;
    const auto t0 = std::chrono::steady_clock::now();
    const auto size0 = window->drawableSize();
    ui.prepare(*engine_, glm::vec2(size0));
    stepFrame(offscreenOnPurpose ? 1.f / 60.f : dt);
    if (input.keyPressed(engine::input::Key::F3)) renderer->toggleOverlay();
    const auto t1 = std::chrono::steady_clock::now();
    if (size0.y > 0) sceneRenderer_->aspect = float(size0.x) / float(size0.y);
    sceneRenderer_->collect(*engine_, frame);
    ui.append(*engine_, frame);
    const auto size = window->drawableSize();
    renderer->render(frame, size.x, size.y);
    if (budget >= 0 && i == budget - 1 && !options_.screenshot.empty()) {
      if (!renderer->writePng(options_.screenshot)) {
        std::fprintf(stderr, "power-runner: cannot write %s\n", options_.screenshot.c_str());
        return 1;
      }
      std::printf("screenshot: %s (%dx%d)\n", options_.screenshot.c_str(), size.x, size.y);
    }
    window->swapBuffers();
    // The game sets its own target frame rate (60); the pacer follows it.
    if (int fps = engine_->time().targetFrameRate();
        fps > 0 && std::abs(pacer.targetFps() - fps) > 0.5)
      pacer.setTargetFps(fps);
    dt = float(pacer.pace());
    renderer->reportFrameTimes(dt * 1000.0,
                               std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  finishRecording();
  renderer.reset();
  std::printf("power-runner: %lld frames, state hash %016llx\n", frame_,
              (unsigned long long)stateHash());
  return 0;
}
