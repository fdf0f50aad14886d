#pragma once
#include <cstdint>

namespace engine {

// The engine clock. One instance per engine; the frame loop advances it, tests step it by hand.
//
// Seconds are kept in double, so a level played for an hour reads its clock as finely as in its
// first minute. Fixed steps are counted as a 64-bit tick number: step n covers game time from
// (n - 1) to n fixed deltas after the point the current fixed delta took effect, so when a step
// is due never drifts with the length of the run.
class Time {
 public:
  // At most this many fixed steps run in one frame; a longer backlog is dropped (and logged).
  static constexpr int kMaxFixedStepsPerFrame = 16;

  // Game time (scaled) and unscaled time since the engine started, in seconds.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // The last frame's step (the fixed delta inside a fixed step), in seconds.
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  // The game time the fixed steps have covered (up to the end of the running one).
  double fixedTime() const;
  // Fixed steps run since the engine started.
  std::int64_t fixedStepCount() const { return fixedTicks_; }
  float timeScale() const { return timeScale_; }
  long long frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  bool inFixedStep() const { return inFixedStep_; }

  void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
  void setFixedDeltaTime(float s);
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  void setMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }

  // Called by the frame loop only.
  void beginFrame(float unscaledDt);
  // How many fixed steps this frame runs. A backlog beyond kMaxFixedStepsPerFrame is dropped:
  // the game time it covered is never simulated, and one line in the log says how much that was.
  int takeDueFixedSteps();
  void beginFixedStep() { inFixedStep_ = true; }
  void endFixedStep() {
    inFixedStep_ = false;
    ++fixedTicks_;
  }
  // Game time dropped from the fixed-step backlog so far, in seconds.
  double droppedFixedTime() const { return droppedFixedTime_; }

 private:
  double tickEnd(std::int64_t tick) const;

  double time_ = 0.0, unscaledTime_ = 0.0;
  float deltaTime_ = 0.f, unscaledDeltaTime_ = 0.f;
  float fixedDeltaTime_ = 0.02f, timeScale_ = 1.f, maximumDeltaTime_ = 1.f / 3.f;
  std::int64_t fixedTicks_ = 0;
  // Where the current fixed delta took effect (or the last backlog was dropped): the tick and
  // the game time it ended at.
  std::int64_t epochTick_ = 0;
  double epochTime_ = 0.0;
  double droppedFixedTime_ = 0.0;
  // Backlog drops in a row are logged as one: the first, then a summary once the game keeps up.
  int dropStreakFrames_ = 0;
  double dropStreakSeconds_ = 0.0;
  long long frameCount_ = 0;
  int targetFrameRate_ = 60;
  bool inFixedStep_ = false;
};

}  // namespace engine
