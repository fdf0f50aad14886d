#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace OrbitEngine::Timer {

class TimeKeeper;

// Something that follows a time group, directly or through the element it hangs under.
// Engine-free: the keeper and the frame's delta time are passed in by the owner.
// Follows a time group: objects that carry one take their frame time from it.
class TimeControllerElement : public engine::Component {
 public:
  // Group index as in TimeController::_parent (0 = the root).
  int _groupName = 0;
  // The element this one takes its time from; gone or unset = this element is the top.
  std::weak_ptr<TimeControllerElement> timeLineParent;
  // Only the topmost element's scale counts.
  float timeScale = 1.0f;

  // The topmost element's group time (the engine delta when it names no group) times the
  // topmost element's timeScale. A loop of parents stops at the last element before the
  // repeat.
  float deltaTime(const TimeKeeper& keeper, float engineDelta) const;

  // Follows the group of that name (the first group when none matches).
  void followGroup(const TimeKeeper& keeper, std::string_view name);

  // The element's frame time now, through TimeKeeper.Instance (made empty when absent).
  float deltaTime() const;
  // Waits until sec of the element's own time have passed; 0 or less ends at once.
  engine::Coroutine WaitForSeconds(float sec);

  // A wait counted on another element's time.
  struct WaitCustom {
    std::weak_ptr<TimeControllerElement> time;
    engine::Coroutine WaitForSeconds(float sec);
  };
};

// The accumulator of a wait in element time: the owner's sequence waits a frame, then
// adds that frame's element delta, until finished(). Zero or less is finished at once.
class ElementTimeWait {
 public:
  explicit ElementTimeWait(float seconds) : seconds_(seconds) {}

  bool finished() const { return !(elapsed_ < seconds_); }
  void addFrame(float elementDelta) { elapsed_ += elementDelta; }
  float elapsed() const { return elapsed_; }

 private:
  float seconds_;
  float elapsed_ = 0.0f;
};

}  // namespace OrbitEngine::Timer
