#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace OrbitEngine::Timer {

class TimeKeeper;

// A named time group with its own scale, nested under a parent group of the keeper.
// Engine-free: the frame's delta time and the keeper are passed in by the owner.
// A named time group with its own scale, nested under a parent group.
class TimeController : public engine::Component {
 public:
  std::string nameGroup;
  // 0 = the root; k = the k-th group of the keeper's timerGroup, counting from 1.
  int _parent = 0;
  float timScale = 1.0f;

  float TimScale() const { return timScale; }
  void setTimScale(float value) { timScale = value; }

  // The group's scaled frame time: with no keeper, `engineDelta` as it is; otherwise
  // engineDelta times the scale of every group from the topmost parent down to this one.
  // A parent index that names no group ends the chain there. So does a group met a second
  // time: a loop of parents in the content must not hang the frame.
  float getDeltaTime(const TimeKeeper* keeper, float engineDelta) const;

  // The unscaled engine frame time, for symmetry with getDeltaTime.
  static float deltaTime(float engineDelta) { return engineDelta; }
  // The group's frame time now: the engine's frame time through the keeper's chain.
  float getDeltaTime() const;
  void reflect(engine::FieldIO& io) override {
    engine::field(io, "nameGroup", nameGroup);
    engine::field(io, "_parent", _parent);
    engine::field(io, "timScale", timScale);
  }
};

}  // namespace OrbitEngine::Timer
