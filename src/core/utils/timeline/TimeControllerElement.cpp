/*
 * Computes an element's frame time from the topmost element of its parent chain: the group and
 * timeScale are taken from there, and those of the elements below it have no effect.
 */
#include "core/utils/timeline/TimeControllerElement.h"

#include <algorithm>
#include <vector>

#include "core/utils/timeline/TimeKeeper.h"

namespace OrbitEngine::Timer {

float TimeControllerElement::deltaTime(const TimeKeeper& keeper, float engineDelta) const {
  std::vector<const TimeControllerElement*> visited{this};
  std::vector<std::shared_ptr<TimeControllerElement>> held;  // kept alive while we read them
  for (;;) {
    auto parent = visited.back()->timeLineParent.lock();
    // Stops at a missing parent or one already visited, so a loop A, B, A ends with B as the top.
    if (!parent || std::find(visited.begin(), visited.end(), parent.get()) != visited.end()) break;
    visited.push_back(parent.get());
    held.push_back(std::move(parent));
  }
  const TimeControllerElement& top = *visited.back();

  // _groupName holds a list index, set by followGroup; when it leads to no group, the engine's
  // delta is scaled directly.
  const auto group = keeper.getTimeController(top._groupName);
  const float groupDelta = group ? group->getDeltaTime(&keeper, engineDelta) : engineDelta;
  return groupDelta * top.timeScale;
}

void TimeControllerElement::followGroup(const TimeKeeper& keeper, std::string_view name) {
  _groupName = keeper.getTimeLineIndex(name);
}

}  // namespace OrbitEngine::Timer
