/*
 * Gives an element its frame time by climbing to its topmost parent and using that one's group and
 * scale. The waits add up this time frame by frame, so they slow down or stall with the element.
 */
#include "core/timeline/TimeControllerElement.h"

#include <algorithm>
#include <vector>

#include "core/timeline/TimeKeeper.h"

namespace OrbitEngine::Timer {

float TimeControllerElement::deltaTime(const TimeKeeper& keeper, float engineDelta) const {
  std::vector<const TimeControllerElement*> visited{this};
  std::vector<std::shared_ptr<TimeControllerElement>> held;  // kept alive while we read them
  for (;;) {
    auto parent = visited.back()->timeLineParent.lock();
    if (!parent || std::find(visited.begin(), visited.end(), parent.get()) != visited.end()) break;
    visited.push_back(parent.get());
    held.push_back(std::move(parent));
  }
  const TimeControllerElement& top = *visited.back();

  // Index 0 or a group that is gone yields null, and the engine's frame time is used unscaled by
  // any group.
  const auto group = keeper.getTimeController(top._groupName);
  const float groupDelta = group ? group->getDeltaTime(&keeper, engineDelta) : engineDelta;
  return groupDelta * top.timeScale;
}

void TimeControllerElement::followGroup(const TimeKeeper& keeper, std::string_view name) {
  // The position is stored, not the name, so later changes to the keeper's list can make it mean
  // another group.
  _groupName = keeper.getTimeLineIndex(name);
}

}  // namespace OrbitEngine::Timer

#include "engine/core/Engine.h"

namespace OrbitEngine::Timer {

float TimeControllerElement::deltaTime() const {
  auto* e = engine::Engine::current();
  const float dt = e ? e->time().deltaTime() : 0.f;
  TimeKeeper* keeper = TimeKeeper::Instance();
  return keeper ? deltaTime(*keeper, dt) : dt;
}

engine::Coroutine TimeControllerElement::WaitForSeconds(float sec) {
  float acc = 0.f;
  // Whole frames are counted, so a wait of 0.05 s at 0.02 s a frame ends after the third, at 0.06
  // s.
  while (acc < sec) {
    co_await engine::WaitForEndOfFrame{};
    acc += deltaTime();
  }
}

engine::Coroutine TimeControllerElement::WaitCustom::WaitForSeconds(float sec) {
  float acc = 0.f;
  while (acc < sec) {
    co_await engine::WaitForEndOfFrame{};
    // Locked anew each frame: once the element is gone, engine time takes over and the wait can
    // still end.
    auto t = time.lock();
    acc += t ? t->deltaTime() : engine::Engine::get().time().deltaTime();
  }
}

}  // namespace OrbitEngine::Timer
