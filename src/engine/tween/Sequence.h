#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine::tween {

// A timeline of tweens, intervals and callbacks played as one tween (its own delay, loops, ease,
// callbacks, target and id). Building is only possible before it starts playing; a tween or
// sequence put into it is moved in and its own handle then reads as none. Nested tweens cannot
// loop endlessly. Child tweens read their start values when the timeline first reaches them.
class Sequence final : public TweenOptions<Sequence> {
 public:
  Sequence() = default;

  // At the current end of the timeline.
  Sequence& append(const TweenRef& tween);
  // At the same start as the tween added last.
  Sequence& join(const TweenRef& tween);
  // At an absolute time; the timeline grows to hold it.
  Sequence& insert(float atTime, const TweenRef& tween);
  Sequence& appendInterval(float seconds);
  // Shifts everything added so far later.
  Sequence& prependInterval(float seconds);
  Sequence& appendCallback(std::function<void()> callback);
  Sequence& insertCallback(float atTime, std::function<void()> callback);

  // Length of one pass of the timeline.
  float duration() const;

  operator Tween() const { return Tween(world_, slot_, generation_); }

 private:
  Sequence(std::weak_ptr<detail::TweenWorld> world, std::uint32_t slot, std::uint32_t generation)
      : TweenOptions<Sequence>(std::move(world), slot, generation) {}
  Sequence& add(const TweenRef& tween, int mode, float atTime);

  friend class TweenManager;
};

}  // namespace engine::tween
