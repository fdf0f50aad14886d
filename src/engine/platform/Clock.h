#pragma once

namespace engine::platform {

// Time source for pacing; tests hand in a fake one.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;             // seconds, monotonic
  virtual void sleepFor(double seconds) = 0;  // may wake a little late
  virtual void relax() {}                     // one turn of a busy wait
};

// The real monotonic clock.
class SteadyClock final : public Clock {
 public:
  double now() const override;
  void sleepFor(double seconds) override;
  void relax() override;
};

}  // namespace engine::platform
