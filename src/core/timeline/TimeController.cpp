/*
 * Scales a frame's time by a group and its parents, which are looked up by index in the keeper.
 * The overload without arguments supplies the engine's frame time and the existing keeper, then
 * uses the same walk.
 */
#include "core/timeline/TimeController.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/timeline/TimeKeeper.h"

namespace OrbitEngine::Timer {

float TimeController::getDeltaTime(const TimeKeeper* keeper, float engineDelta) const {
  if (keeper == nullptr) return engineDelta;

  std::vector<const TimeController*> chain{this};
  std::vector<std::shared_ptr<TimeController>> parents;  // kept alive while we read them
  for (;;) {
    auto parent = keeper->getTimeController(chain.back()->_parent);
    if (!parent || std::find(chain.begin(), chain.end(), parent.get()) != chain.end()) break;
    chain.push_back(parent.get());
    parents.push_back(std::move(parent));
  }

  // Topmost first, the order in which each group scales its parent's time.
  float delta = engineDelta;
  // With a frame of 0.02 s, a parent scale of 0.5 and an own scale of 0.5, the result is 0.005 s.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) delta *= (*it)->timScale;
  return delta;
}

}  // namespace OrbitEngine::Timer

#include "core/timeline/TimeKeeper.h"
#include "engine/core/Engine.h"

namespace OrbitEngine::Timer {

float TimeController::getDeltaTime() const {
  auto* e = engine::Engine::current();
  const float dt = e ? e->time().deltaTime() : 0.f;
  // HasInstance() is asked first because Instance() would create a keeper.
  return getDeltaTime(TimeKeeper::HasInstance() ? TimeKeeper::Instance() : nullptr, dt);
}

}  // namespace OrbitEngine::Timer
