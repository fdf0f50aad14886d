/*
 * Keeps a deadline that moves on by one period per call, so a frame that starts slightly late is
 * followed by a shorter one and the average rate holds. The first pace() after construction or
 * reset() only records the start and returns 0.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

FramePacer::FramePacer(Clock& clock, double targetFps, double spinSeconds)
    : clock_(clock), period_(1.0 / std::max(1.0, targetFps)), spin_(std::max(0.0, spinSeconds)) {}

void FramePacer::setTargetFps(double fps) {
  period_ = 1.0 / std::max(1.0, fps);
  reset();
}

void FramePacer::reset() { started_ = false; }

double FramePacer::pace() {
  if (frameWait_) frameWait_();
  double t = clock_.now();
  if (!started_) {
    started_ = true;
    lastStart_ = t;
    deadline_ = t + period_;
    return 0.0;
  }
  if (enabled_) {
    const double remaining = deadline_ - t;
    if (remaining > spin_) clock_.sleepFor(remaining - spin_);
    while ((t = clock_.now()) < deadline_) clock_.relax();
  }
  const double dt = t - lastStart_;
  lastStart_ = t;
  // Keep the cadence when on time or slightly late; start over when a whole
  // frame was lost.
  deadline_ += period_;
  // With a 10 ms period and a deadline of 100, waking at 104 sets 110, so 6 ms remain; waking at
  // 112 sets 122.
  if (deadline_ <= t) deadline_ = t + period_;
  return dt;
}

bool FramePacer::vsyncPaces(bool vsyncOn, int refreshHz, double targetFps) {
  return vsyncOn && refreshHz > 0 && std::abs(refreshHz - targetFps) < 1.5;
}

}  // namespace engine::platform
