#pragma once

namespace engine {

// The engine clock. One instance per engine; the frame loop advances it, tests step it by hand.
class Time {
 public:
  // Game time (scaled), unscaled time, and their last frame steps, in seconds.
  float time() const { return time_; }
  float unscaledTime() const { return unscaledTime_; }
  float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  float fixedTime() const { return fixedTime_; }
  float timeScale() const { return timeScale_; }
  long long frameCount() const { return frameCount_; }
  int targetFrameRate() const { return targetFrameRate_; }
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  bool inFixedStep() const { return inFixedStep_; }

  void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
  void setFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0.0001f ? s : 0.0001f; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  void setMaximumDeltaTime(float s) { maximumDeltaTime_ = s; }

  // Called by the frame loop only.
  void beginFrame(float unscaledDt);
  void beginFixedStep() { inFixedStep_ = true; }
  void endFixedStep() {
    inFixedStep_ = false;
    fixedTime_ += fixedDeltaTime_;
  }

 private:
  float time_ = 0.f, unscaledTime_ = 0.f, fixedTime_ = 0.f;
  float deltaTime_ = 0.f, unscaledDeltaTime_ = 0.f;
  float fixedDeltaTime_ = 0.02f, timeScale_ = 1.f, maximumDeltaTime_ = 1.f / 3.f;
  long long frameCount_ = 0;
  int targetFrameRate_ = 60;
  bool inFixedStep_ = false;
};

}  // namespace engine
