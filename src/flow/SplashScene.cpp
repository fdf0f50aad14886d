#include "flow/SplashScene.h"

#include "engine/core/DebugLogging.h"
#include "engine/core/Engine.h"

void SplashScene::reflect(engine::FieldIO& io) {
  engine::field(io, "waitTime", waitTime);
  engine::field(io, "progressBar", progressBar);
  engine::field(io, "enableDebug", enableDebug);
}

void SplashScene::start() {
  engine::DebugLogging::of(engine::Engine::get()).setEnabled(enableDebug);
}
