#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/detail/TweenValue.h"

namespace engine::tween {

namespace detail {
class TweenWorld;
}

class TweenManager;
class Sequence;

// A weak reference to a running tween or sequence. It reads as none (isActive() false, every
// call a no-op) once the tween has completed, was killed, stopped with its target, was moved
// into a sequence, or its manager is gone.
class TweenRef {
 public:
  TweenRef() = default;

  bool isActive() const;
  explicit operator bool() const { return isActive(); }
  // Stops the tween; with complete, first jumps to its end value and fires onComplete.
  void kill(bool complete = false) const;
  void complete() const { kill(true); }

  bool isPaused() const;
  // Time played so far, including the delay, in seconds of the tween's clock.
  float elapsed() const;
  // Delay plus every loop; infinity for endless loops; 0 when none.
  float totalDuration() const;
  int completedLoops() const;

 protected:
  TweenRef(std::weak_ptr<detail::TweenWorld> world, std::uint32_t slot, std::uint32_t generation)
      : world_(std::move(world)), slot_(slot), generation_(generation) {}

  void setEaseImpl(Ease ease);
  void setEaseImpl(Ease ease, float overshootOrAmplitude, float period);
  void setCurveImpl(std::shared_ptr<const AnimationCurve> curve);
  void setDelayImpl(float seconds);
  void setLoopsImpl(int loops, LoopType type);
  void setIndependentImpl(bool independent);
  void setIdImpl(TweenId id);
  void setTargetImpl(std::weak_ptr<const void> target);
  void setRelativeImpl(bool relative);
  void setFromImpl(detail::Kind kind, const detail::Value& value);
  void setCallbackImpl(int which, std::function<void()> callback);
  void setPausedImpl(bool paused);

  std::weak_ptr<detail::TweenWorld> world_;
  std::uint32_t slot_ = 0xffffffffu;
  std::uint32_t generation_ = 0;

  friend class TweenManager;
  friend class Sequence;
};

// The fluent settings shared by tweens and sequences. Settings that shape the start (delay,
// relative, from) only apply before the tween has started.
template <class Self>
class TweenOptions : public TweenRef {
 public:
  Self& setEase(Ease ease) {
    setEaseImpl(ease);
    return self();
  }
  // overshootOrAmplitude: Back's overshoot, Elastic's amplitude, the Flash family's flash count.
  Self& setEase(Ease ease, float overshootOrAmplitude, float period = 0.0f) {
    setEaseImpl(ease, overshootOrAmplitude, period);
    return self();
  }
  // A custom ease: the curve's key range is stretched over each pass.
  Self& setEase(AnimationCurve curve) {
    setCurveImpl(std::make_shared<const AnimationCurve>(std::move(curve)));
    return self();
  }
  Self& setEase(std::shared_ptr<const AnimationCurve> curve) {
    setCurveImpl(std::move(curve));
    return self();
  }
  Self& setDelay(float seconds) {
    setDelayImpl(seconds);
    return self();
  }
  // loops: number of passes, kInfiniteLoops (-1) for endless; 0 counts as 1. A tween of zero
  // duration completes on its first step whatever its loops.
  Self& setLoops(int loops, LoopType type = LoopType::Restart) {
    setLoopsImpl(loops, type);
    return self();
  }
  // Step with the unscaled (real) clock instead of game time.
  Self& setIndependentUpdate(bool independent = true) {
    setIndependentImpl(independent);
    return self();
  }
  Self& setId(TweenId id) {
    setIdImpl(std::move(id));
    return self();
  }
  // The object the tween animates. When it dies, the tween stops on its own without callbacks.
  Self& setTarget(std::weak_ptr<const void> target) {
    setTargetImpl(std::move(target));
    return self();
  }
  template <class T>
  Self& setTarget(const std::shared_ptr<T>& target) {
    setTargetImpl(std::weak_ptr<const void>(std::static_pointer_cast<const void>(target)));
    return self();
  }
  template <class T>
  Self& setTarget(const std::weak_ptr<T>& target) {
    setTargetImpl(std::weak_ptr<const void>(target));
    return self();
  }
  // The end value is an offset from the value at start (quaternions: a rotation applied after it).
  Self& setRelative(bool relative = true) {
    setRelativeImpl(relative);
    return self();
  }
  // Start from this value instead of reading the current one.
  template <class T>
  Self& from(const T& start) {
    using Tr = detail::Traits<T>;
    static_assert(Tr::supported, "tweens handle float, int, glm::vec2/vec3/vec4 and glm::quat");
    setFromImpl(Tr::kind, Tr::pack(start));
    return self();
  }
  Self& onStart(std::function<void()> callback) {
    setCallbackImpl(0, std::move(callback));
    return self();
  }
  Self& onUpdate(std::function<void()> callback) {
    setCallbackImpl(1, std::move(callback));
    return self();
  }
  Self& onStepComplete(std::function<void()> callback) {
    setCallbackImpl(2, std::move(callback));
    return self();
  }
  Self& onComplete(std::function<void()> callback) {
    setCallbackImpl(3, std::move(callback));
    return self();
  }
  Self& pause() {
    setPausedImpl(true);
    return self();
  }
  Self& play() {
    setPausedImpl(false);
    return self();
  }

 protected:
  TweenOptions() = default;
  using TweenRef::TweenRef;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween final : public TweenOptions<Tween> {
 public:
  Tween() = default;

 private:
  Tween(std::weak_ptr<detail::TweenWorld> world, std::uint32_t slot, std::uint32_t generation)
      : TweenOptions<Tween>(std::move(world), slot, generation) {}

  friend class TweenManager;
  friend class Sequence;
};

}  // namespace engine::tween
