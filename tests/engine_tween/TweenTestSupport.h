#pragma once

#include <cmath>

#include "engine/tween/TweenManager.h"

namespace engine::tween::testing {

// Steps the manager for `seconds` in frames of `frame` (both clocks alike).
inline void advance(TweenManager& tweens, float seconds, float frame = 0.125f) {
  const int frames = static_cast<int>(std::lround(seconds / frame));
  for (int i = 0; i < frames; ++i) tweens.update(frame, frame);
}

// A scene object stand-in: tweens aim at it through a shared_ptr.
struct Thing {
  float x = 0.0f;
  float y = 0.0f;
};

}  // namespace engine::tween::testing
