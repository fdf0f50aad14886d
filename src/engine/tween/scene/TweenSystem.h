#pragma once

#include <memory>

#include "engine/tween/TweenManager.h"

namespace engine {
class Engine;
}

namespace engine::tween {

// The tween manager of one engine, stepped by the frame loop at FramePhase::Tweens (after the
// timed sequences) with that frame's game and real time steps. It is an engine service and goes
// with the engine, after the scenes, without calling back the tweens still running; its tweens
// survive scene loads, but tweens of scene objects stop with their objects.
class TweenSystem {
 public:
  // Installs the system on `engine` once; later calls return the same manager.
  static TweenManager& install(Engine& engine);
  // The system of the current engine, or none when it has not been installed.
  static TweenSystem* current();
  static TweenSystem* of(const Engine& engine);

  TweenManager& manager() { return manager_; }
  Engine& engine() { return engine_; }

  TweenSystem(Engine& engine);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

 private:
  Engine& engine_;
  TweenManager manager_;
  int hook_ = 0;
};

// The current engine's tween manager, installed on first use. Throws std::logic_error when no
// engine is running (as Engine::get does).
TweenManager& tweens();

}  // namespace engine::tween
