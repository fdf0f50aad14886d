#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::beginFrame(float unscaledDt) {
  unscaledDt = std::clamp(unscaledDt, 0.f, maximumDeltaTime_);
  unscaledDeltaTime_ = unscaledDt;
  deltaTime_ = unscaledDt * timeScale_;
  unscaledTime_ += unscaledDt;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
