#include "player/GameInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace {
std::weak_ptr<const engine::input::Input>& slot() {
  static std::weak_ptr<const engine::input::Input> s;
  return s;
}
}  // namespace

void GameInput::Set(std::weak_ptr<const engine::input::Input> input) { slot() = std::move(input); }

const engine::input::Input* GameInput::Get() {
  if (auto set = slot().lock()) return set.get();
  // Otherwise the engine's own input, which the app feeds from the platform.
  auto* e = engine::Engine::current();
  return e ? &e->service<engine::input::Input>() : nullptr;
}
