#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singletons.h"
#include "core/timeline/TimeController.h"

namespace OrbitEngine::Timer {

// The list of time groups. Groups are referenced, not owned: one that is gone keeps its
// position (indexes are content) but reads as none and is listed with an empty name.
// The list of time groups of the game.
class TimeKeeper : public OrbitEngine::Core::PersistentSingleton<TimeKeeper> {
 public:
  static constexpr std::string_view kRootName = "Root";

  std::vector<std::weak_ptr<TimeController>> timerGroup;

  // 1 + the position of the first group with that name; 1 when none matches.
  int getTimeLineIndex(std::string_view name) const;
  // Index 0 or less: none; otherwise the group at position index - 1, or none past the end.
  std::shared_ptr<TimeController> getTimeController(int index) const;
  // The first group with that name, or none.
  std::shared_ptr<TimeController> getTimer(std::string_view name) const;
  // "Root" followed by every group's name in list order.
  std::vector<std::string> getAllTimerName() const;

  // Adds the group unless it is already listed (or null).
  void addTimerGroup(const std::shared_ptr<TimeController>& group);
  void removeTimerGroup(const TimeController* group);

  // A parent index limited to at most the last group (the number of names minus 1).
  int customParent(int value) const;

  std::vector<engine::Ref<TimeController>> groups;  // as content lists them
  void reflect(engine::FieldIO& io) override { engine::field(io, "timerGroup", groups); }
  void awake() override;
};

}  // namespace OrbitEngine::Timer
