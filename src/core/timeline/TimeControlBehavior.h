#pragma once
#include "core/timeline/TimeControllerElement.h"
#include "core/timeline/TimeKeeper.h"
#include "engine/core/Component.h"

namespace OrbitEngine::Timer {

// A behaviour that takes its frame time from the object's time element.
class TimeControlBehavior : public engine::Component {
 public:
  // The element, made on first use and set to follow the group "Global".
  TimeControllerElement& time() {
    auto& e = timeRaw();
    if (!configured_) {
      if (auto* keeper = TimeKeeper::Instance()) e.followGroup(*keeper, "Global");
      configured_ = true;
    }
    return e;
  }
  // The same element without setting its group.
  TimeControllerElement& timeRaw() {
    if (auto* e = getComponent<TimeControllerElement>()) return *e;
    return gameObject().addComponent<TimeControllerElement>();
  }

 private:
  bool configured_ = false;
};

}  // namespace OrbitEngine::Timer
