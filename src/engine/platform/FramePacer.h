#pragma once
#include <functional>

#include "engine/platform/Clock.h"

namespace engine::platform {

// Even frame pacing on the real clock: call pace() once per frame, after the
// buffer swap. It first waits until the GPU has finished the frame (when a
// frame wait is set), so at most one frame is ever in flight: a driver that
// queues frames (the software rasteriser does, about 2 MB each) never piles
// them up. Then it sleeps most of the time left in the frame and busy-waits
// the last bit (sleep wakes up late), and returns the time since the previous
// frame started. A frame that ran late does not cause a burst of short
// frames: the schedule restarts from now.
class FramePacer {
 public:
  explicit FramePacer(Clock& clock, double targetFps = 60.0, double spinSeconds = 0.001);

  double pace();
  void reset();

  void setTargetFps(double fps);
  double targetFps() const { return 1.0 / period_; }
  // Off: pace() only measures (vsync already paces at the target rate).
  void setEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }

  // Called at the start of every pace(); the time it takes is part of the frame.
  void setFrameWait(std::function<void()> waitForFrame) { frameWait_ = std::move(waitForFrame); }

  // Vsync paces by itself when the display refresh is about the target rate.
  static bool vsyncPaces(bool vsyncOn, int refreshHz, double targetFps);

 private:
  Clock& clock_;
  std::function<void()> frameWait_;
  double period_;
  double spin_;
  bool enabled_ = true;
  bool started_ = false;
  double deadline_ = 0.0;
  double lastStart_ = 0.0;
};

}  // namespace engine::platform
