#include "game/GameApp.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/audio/AudioFactory.h"
#include "engine/core/Content.h"
#include "engine/core/DebugLogging.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/feedback/FeedbackServices.h"
#include "engine/haptics/ControllerHaptics.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleRenderList.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/DisplayCheck.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/QuietStderr.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render_scene/SceneRenderer.h"
#include "engine/ui/UiContext.h"
#include "engine/ui_render/UiRenderBridge.h"
#include "game/Autoplay.h"
#include "game/ConsoleLog.h"
#include "game/ContentFingerprint.h"
#include "game/GameServices.h"
#include "game_types/GameBootstrap.h"

namespace {
constexpr float kHeadlessStep = 1.f / 60.f;
constexpr double kHeadlessSeconds = 10.0;
constexpr const char* kTestLevel = "Test Level";

uint64_t fnv(uint64_t h, const void* data, size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Rounded to a millimetre, so that the hash speaks of the game's state, not of float noise.
uint64_t fnvPosition(uint64_t h, const glm::vec3& p) {
  const long long q[3] = {std::llround(p.x * 1000), std::llround(p.y * 1000),
                          std::llround(p.z * 1000)};
  return fnv(h, q, sizeof q);
}

// Live particles are part of what a run came to: much of what is random in a run (bursts,
// sparkles) shows only there.
uint64_t fnvParticles(uint64_t h, const engine::GameObject& g) {
  for (auto* ps : g.getComponents<engine::ParticleSystem>()) {
    const int n = ps->particleCount();
    h = fnv(h, &n, sizeof n);
    for (const auto& particle : ps->particles()) h = fnvPosition(h, particle.position);
  }
  return h;
}
}  // namespace

GameApp::GameApp(RunOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
  if (engine_) engine_->sendApplicationQuit();  // runs under its own engine
  sceneRenderer_.reset();
  engine_.reset();  // its save stores and services close with it
  haptics_.reset();
}

bool GameApp::setUp() {
  engine_ = std::make_unique<engine::Engine>();
  input_ = nullptr;
  auto& e = *engine_;
  // Another game may be running in this process (tests): this one's code runs on its engine.
  engine::Engine::Scope scope(e);
  engine::DebugLogging::of(e).setHeldOn(verbose());
  const std::string content = contentDir();
  // Sound and rumble in a window run (the device opens before any scene asks for its clips);
  // headless runs, replays and screenshots play silently.
  const bool windowRun = !options_.headless && options_.replay.empty();
  GameBootstrap how;
  how.contentDir = content;
  how.seed = options_.seed;
  how.saveDir = options_.saveDir;
  how.sound = windowRun && !options_.mute && options_.screenshot.empty();
  how.openAudio = [this](bool wanted) { return openSound(wanted); };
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
  // Headless runs and tests see the window size they were asked for (a window run tells the
  // UI its drawable size every frame).
  engine::ui::UiContext::of(e).setScreenSize(
      glm::vec2(float(options_.width), float(options_.height)));
  // Ads show as cards only where there is a screen to show them on.
  const bool window = !options_.headless && options_.screenshot.empty() && options_.replay.empty();
  GameServices::install(e, content, options_, window);
  if (onEngineReady) onEngineReady(e);
  startScene_ = chooseStartScene();
  // The splash loads "Home", and Home the saved level behind the loading cover. A scene started
  // by name (a level, for tests and tools) gets the persistent managers alone first, for the
  // saved progress, without the home screen's own first level.
  const bool ownFlow = startScene_ == "Splash" || startScene_ == "Home";
  const char* managers = e.scenes().exists("Managers") ? "Managers" : "Home";
  if (!ownFlow && e.scenes().exists(managers) && !e.scenes().loadScene(managers))
    spdlog::error("the \"{}\" scene cannot be loaded; playing without saved progress", managers);
  if (!e.scenes().exists(startScene_)) {
    note("there is no scene \"" + startScene_ + "\" (scenes are the files of " + content +
         "/scenes)");
    return false;
  }
  if (!e.scenes().loadScene(startScene_)) {
    note("the scene \"" + startScene_ + "\" cannot be loaded (the line above says why)");
    return false;
  }
  if (options_.autoplay && !script) installAutoplay();
  watch_.begin(startScene_);
  recording_.seed = options_.seed;
  recording_.scene = startScene_;
  recording_.mouseAsTouch = true;
  if (!options_.record.empty()) recording_.content = contentFingerprint(content);
  recording_on_ = !options_.record.empty();
  return true;
}

bool GameApp::verbose() const {
  return options_.verbose || engine::verboseRequestedByEnvironment();
}

// The splash is the start unless another scene is asked for: it leads to "Home", which loads
// the saved level behind its cover. Without a splash, the test level (or "Home").
std::string GameApp::chooseStartScene() {
  auto& scenes = engine_->scenes();
  if (!options_.scene.empty()) return options_.scene;
  if (scenes.exists("Splash")) return "Splash";
  return scenes.exists(kTestLevel) ? kTestLevel : "Home";
}

void GameApp::installAutoplay() {
  script = autoplayScript([this] { return engine::ui::UiContext::of(*engine_).screenSize(); });
}

std::string GameApp::contentDir() const {
  return options_.contentDir.empty() ? GAME_CONTENT_DIR : options_.contentDir;
}

int GameApp::run() {
  setUpConsoleLog(verbose());
  if (const auto problem = checkRunOptions(options_); !problem.empty()) {
    note(problem);
    return 2;
  }
  if (!options_.replay.empty()) return runReplay();
  // Nothing names a display: say so before SDL (or the sound device) is even asked.
  const bool windowRun = !options_.headless && options_.screenshot.empty();
  if (windowRun && !engine::platform::displayNamedByEnvironment()) {
    note(engine::platform::noDisplayMessage());
    return 2;
  }
  if (!setUp()) return 1;
  engine::Engine::Scope scope(*engine_);
  return options_.headless ? runHeadless() : runWindow();
}

void GameApp::printSummary(double realSeconds) {
  auto summary = RunSummary::of(*engine_, watch_, stateHash());
  summary.realSeconds = realSeconds;
  std::fputs(summary.text().c_str(), stdout);
  std::fflush(stdout);
}

void GameApp::stepFrame(float dt) {
  // The script is game code too; the input is looked up once.
  engine::Engine::Scope scope(*engine_);
  if (!input_) input_ = &engine_->service<engine::input::Input>();
  auto& input = *input_;
  if (script) script(frame_, input);
  if (recording_on_) {
    recording_.frames.push_back({dt, std::move(pendingEvents_)});
    pendingEvents_.clear();
  }
  engine_->step(dt);
  watch_.afterFrame();
  ++frame_;
}

void GameApp::stepHeadlessFrame() { stepFrame(kHeadlessStep); }

long long GameApp::frameBudget(float dt) const {
  if (options_.frames >= 0) return options_.frames;
  if (options_.seconds >= 0) return (long long)(options_.seconds / dt + 0.5);
  return -1;
}

bool GameApp::finishRecording() {
  if (!recording_on_) return true;
  std::string err;
  if (recording_.save(options_.record, &err)) return true;
  std::fprintf(stderr, "power-runner: %s\n", err.c_str());
  return false;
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
      h = fnvPosition(h, g->transform().position());
      h = fnvParticles(h, *g);
      const auto& ch = g->transform().children();
      for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(it->get());
    }
  }
  const long long frames = engine_->time().frameCount();
  return fnv(h, &frames, sizeof frames);
}

int GameApp::runHeadless() {
  const long long budget = frameBudget(kHeadlessStep);
  const long long frames = budget >= 0 ? budget : std::llround(kHeadlessSeconds / kHeadlessStep);
  const auto t0 = std::chrono::steady_clock::now();
  for (long long i = 0; i < frames; ++i) stepHeadlessFrame();
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const bool recorded = finishRecording();
  printSummary(real);
  return recorded ? 0 : 1;
}

// A replay is the recorded run: its own frames, time steps, seed and scene.
void GameApp::noteIgnoredReplayOptions(const RunRecording& rec) const {
  if (options_.frames >= 0 || options_.seconds >= 0)
    note("--replay plays all " + std::to_string(rec.frames.size()) +
         " recorded frames; --frames and --seconds are ignored");
  if (options_.seedGiven && options_.seed != rec.seed)
    note("--replay uses the recording's seed " + std::to_string(rec.seed) + "; --seed is ignored");
  if (!options_.scene.empty() && options_.scene != rec.scene)
    note("--replay starts the recording's scene \"" + rec.scene + "\"; --scene is ignored");
}

int GameApp::runReplay() {
  RunRecording rec;
  std::string err;
  if (!RunRecording::load(options_.replay, rec, &err)) {
    std::fprintf(stderr, "power-runner: cannot replay: %s\n", err.c_str());
    return 1;
  }
  // Other content plays differently: a replay on it would end in a different state, silently.
  if (const auto here = contentFingerprint(contentDir()); here != rec.content) {
    note("cannot replay: " + options_.replay + " was recorded with other content (fingerprint " +
         rec.content + "; the content in " + contentDir() + " has " + here + ")");
    return 1;
  }
  noteIgnoredReplayOptions(rec);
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
  printSummary();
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
  std::unique_ptr<engine::platform::Window> window;
  {
    engine::platform::QuietStderr librariesQuiet(!verbose());
    window = engine::platform::Window::create(wo, &err);
  }
  if (!window) {
    note("cannot open a window (" + err + "): try --headless to run without one");
    return 2;
  }
  if (!offscreenOnPurpose && engine::platform::runningWithoutDisplay()) {
    note(engine::platform::noDisplayMessage());
    return 2;
  }
  // Canvases that expand to the window's shape place elements outside the 9:16 design area.
  engine::render::RendererOptions ro;
  ro.clipUiToDesignArea = false;
  auto renderer = engine::render::Renderer::create(ro, &err);
  if (!renderer) {
    std::fprintf(stderr, "power-runner: cannot start the renderer: %s\n", err.c_str());
    return 2;
  }
  const std::string content = contentDir();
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
  // One frame in flight: the next frame is not submitted before the GPU has finished this one.
  pacer.setFrameWait([&window] { window->waitForSubmittedFrames(); });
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
  const bool recorded = finishRecording();
  renderer.reset();
  printSummary();
  return recorded ? 0 : 1;
}

// Without a sound device the game plays silently; the player gets one line about it instead of
// the sound libraries' own messages.
std::unique_ptr<engine::audio::AudioBackend> GameApp::openSound(bool wanted) const {
  engine::audio::AudioOptions audio;
  audio.silent = !wanted;
  if (!wanted) return engine::audio::createAudioBackend(audio);
  std::unique_ptr<engine::audio::AudioBackend> backend;
  {
    engine::platform::QuietStderr librariesQuiet(!verbose());
    backend = engine::audio::createAudioBackend(audio);
  }
  if (backend->name() == "silent")
    note(verbose() ? "playing without sound (see above)"
                   : "no sound device could be opened: playing without sound (--verbose says why)");
  return backend;
}
