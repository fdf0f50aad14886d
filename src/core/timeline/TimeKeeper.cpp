/*
 * Holds the ordered list of time groups and finds them by name or by position. Positions count
 * from 1 because 0 stands for the root, and groups and elements store these numbers, so the order
 * of the list matters. Entries are weak references: a destroyed group keeps its place but is found
 * as null.
 */
#include "core/timeline/TimeKeeper.h"

#include <algorithm>

namespace OrbitEngine::Timer {

int TimeKeeper::getTimeLineIndex(std::string_view name) const {
  for (std::size_t i = 0; i < timerGroup.size(); ++i) {
    const auto group = timerGroup[i].lock();
    if (group && group->nameGroup == name) return static_cast<int>(i) + 1;
  }
  // Also the answer for an empty list, where getTimeController(1) then gives null.
  return 1;
}

std::shared_ptr<TimeController> TimeKeeper::getTimeController(int index) const {
  if (index <= 0 || static_cast<std::size_t>(index) > timerGroup.size()) return nullptr;
  return timerGroup[static_cast<std::size_t>(index) - 1].lock();
}

std::shared_ptr<TimeController> TimeKeeper::getTimer(std::string_view name) const {
  for (const auto& entry : timerGroup) {
    auto group = entry.lock();
    if (group && group->nameGroup == name) return group;
  }
  return nullptr;
}

std::vector<std::string> TimeKeeper::getAllTimerName() const {
  std::vector<std::string> names;
  names.reserve(timerGroup.size() + 1);
  names.emplace_back(kRootName);
  for (const auto& entry : timerGroup) {
    const auto group = entry.lock();
    // A group that is gone gets an empty name, so that each name's position still equals its group
    // index.
    names.push_back(group ? group->nameGroup : std::string());
  }
  return names;
}

void TimeKeeper::addTimerGroup(const std::shared_ptr<TimeController>& group) {
  if (!group) return;
  const bool listed = std::any_of(timerGroup.begin(), timerGroup.end(),
                                  [&](const auto& entry) { return entry.lock() == group; });
  if (!listed) timerGroup.push_back(group);
}

void TimeKeeper::removeTimerGroup(const TimeController* group) {
  // Without this check, null would match every expired entry and erase them all.
  if (group == nullptr) return;
  // Later groups move down by one, so stored indexes above the removed one then point to the next
  // group.
  std::erase_if(timerGroup, [&](const auto& entry) { return entry.lock().get() == group; });
}

int TimeKeeper::customParent(int value) const {
  // Only the upper end is limited: with three groups 5 becomes 3, while lower values pass
  // unchanged.
  const int last = static_cast<int>(getAllTimerName().size()) - 1;
  return std::min(value, last);
}

}  // namespace OrbitEngine::Timer

namespace OrbitEngine::Timer {

void TimeKeeper::awake() {
  PersistentSingleton::awake();
  // In play the keeper's list is what the scene holds.
  timerGroup.clear();
  // Empty entries are kept as null pointers, so that the numbering follows the positions in
  // groups.
  for (auto& g : groups)
    timerGroup.push_back(g ? std::static_pointer_cast<TimeController>(g->shared_from_this())
                           : std::shared_ptr<TimeController>());
}

}  // namespace OrbitEngine::Timer
