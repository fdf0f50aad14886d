#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/RunOptions.h"
#include "game/RunRecording.h"
#include "game/RunSummary.h"

namespace engine {
class Engine;
class SceneRenderer;
namespace input {
class Input;
}
namespace haptics {
class ControllerHaptics;
}
namespace audio {
class AudioBackend;
}
}  // namespace engine

// The game executable's body: sets up the engine and content, then runs with a window, or
// headless on a simulated clock, or replays a recording.
class GameApp {
 public:
  explicit GameApp(RunOptions options);
  ~GameApp();
  // Returns the process exit code.
  int run();

  // Bots and tests push input for a frame before it is stepped.
  std::function<void(long long frame, engine::input::Input& input)> script;
  // Runs once the engine and content are ready, before the first scene loads (tests, tools).
  std::function<void(engine::Engine&)> onEngineReady;
  // A hash of the scene state (object names, activity and poses, live particles), printed at the
  // end of a run.
  uint64_t stateHash() const;
  engine::Engine& engine() { return *engine_; }
  // What run() does, in steps, for callers that drive several games in turns: set up (the
  // autoplay bot too, when asked for), then one headless frame at a time.
  bool setUp();
  void stepHeadlessFrame();

 private:
  int runWindow();
  int runHeadless();
  int runReplay();
  void stepFrame(float dt);
  // False (and said) when the recording could not be written.
  bool finishRecording();
  std::string contentDir() const;
  void installAutoplay();
  long long frameBudget(float dt) const;
  std::string chooseStartScene();
  bool verbose() const;
  std::unique_ptr<engine::audio::AudioBackend> openSound(bool wanted) const;
  void noteIgnoredReplayOptions(const RunRecording& rec) const;
  void printSummary(double realSeconds = -1.0);

  RunOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::SceneRenderer> sceneRenderer_;
  std::shared_ptr<engine::haptics::ControllerHaptics> haptics_;  // window runs
  engine::input::Input* input_ = nullptr;
  RunRecording recording_;
  std::vector<engine::input::InputEvent> pendingEvents_;
  bool recording_on_ = false;
  long long frame_ = 0;
  std::string startScene_;
  RunSummary::Watch watch_;
};
