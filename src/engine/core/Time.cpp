#include "engine/core/Time.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {
// A step is due when game time reaches its end within this much (float steps add up unevenly).
constexpr double kDueSlack = 1e-6;
}  // namespace

void Time::beginFrame(float unscaledDt) {
  unscaledDt = std::clamp(unscaledDt, 0.f, maximumDeltaTime_);
  unscaledDeltaTime_ = unscaledDt;
  deltaTime_ = unscaledDt * timeScale_;
  unscaledTime_ += double(unscaledDt);
  time_ += double(deltaTime_);
  ++frameCount_;
}

double Time::tickEnd(std::int64_t tick) const {
  return epochTime_ + double(tick - epochTick_) * double(fixedDeltaTime_);
}

double Time::fixedTime() const { return tickEnd(fixedTicks_ + (inFixedStep_ ? 1 : 0)); }

void Time::setFixedDeltaTime(float s) {
  const float next = s > 0.0001f ? s : 0.0001f;
  if (next == fixedDeltaTime_) return;
  // Steps already run keep their length; the new one counts from the last step's end.
  epochTime_ = tickEnd(fixedTicks_);
  epochTick_ = fixedTicks_;
  fixedDeltaTime_ = next;
}

int Time::takeDueFixedSteps() {
  int due = 0;
  while (due < kMaxFixedStepsPerFrame && tickEnd(fixedTicks_ + due + 1) <= time_ + kDueSlack) ++due;
  const bool behind = tickEnd(fixedTicks_ + due + 1) <= time_ + kDueSlack;
  if (!behind) {
    if (dropStreakFrames_ > 1)
      spdlog::info("fixed steps keep up again after {} frames in a row that dropped {:.3f} s",
                   dropStreakFrames_, dropStreakSeconds_);
    dropStreakFrames_ = 0;
    dropStreakSeconds_ = 0.0;
    return due;
  }
  // Far behind (a stall, or a very large time scale): run the most a frame may, drop the rest
  // rather than spiral into ever longer frames.
  const double dropped = time_ - tickEnd(fixedTicks_ + due);
  epochTick_ = fixedTicks_ + due;
  epochTime_ = time_;
  droppedFixedTime_ += dropped;
  if (dropStreakFrames_ == 0)
    spdlog::warn(
        "fixed steps fell behind: {:.3f} s of game time dropped, not simulated (a frame runs at "
        "most {} steps)",
        dropped, kMaxFixedStepsPerFrame);
  ++dropStreakFrames_;
  dropStreakSeconds_ += dropped;
  return due;
}

}  // namespace engine
