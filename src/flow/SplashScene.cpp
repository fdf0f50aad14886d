/*
 * Sets debug logging, then starts a coroutine that loads the home scene while update shows the
 * progress.
 */
#include "flow/SplashScene.h"

#include <algorithm>

#include "engine/core/DebugLogging.h"
#include "engine/core/Engine.h"

void SplashScene::reflect(engine::FieldIO& io) {
  engine::field(io, "waitTime", waitTime);
  engine::field(io, "progressBar", progressBar);
  engine::field(io, "enableDebug", enableDebug);
}

void SplashScene::start() {
  engine::DebugLogging::of(engine::Engine::get()).setEnabled(enableDebug);
  startCoroutine(LoadHome());
}

engine::Coroutine SplashScene::LoadHome() {
  // The load begins after this frame ends; until then loadingOperation is null and update leaves
  // the bar alone.
  co_await engine::WaitForEndOfFrame{};
  loadingOperation =
      engine::Engine::get().scenes().loadSceneAsync("Home", engine::LoadSceneMode::Additive);
}

void SplashScene::update() {
  auto* bar = progressBar.get();
  if (!loadingOperation || !bar) return;
  // The bar is full at a progress of 0.9, so 0.45 shows as half.
  bar->setFillAmount(std::clamp(loadingOperation->progress() / 0.9f, 0.f, 1.f));
}
