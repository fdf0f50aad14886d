#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/detail/TweenValue.h"

namespace engine::tween {

// Owns and steps every tween. The frame loop calls update() once per frame at its tween hook.
// Everything runs on the main thread. Callbacks may create and kill tweens freely: a tween
// created during update() is first stepped on the next frame.
//
// A tween with a target checks it before every step and after every callback, so its getter,
// setter and callbacks only ever run while the target is alive. Object bindings can therefore
// be thin wrappers capturing the object's raw pointer:
//   tweens.to([t = raw] { return t->position(); }, [t = raw](const glm::vec3& p) {
//   t->setPosition(p); },
//             end, duration).setTarget(transform);
//
//   tweens.to([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f)
//       .setEase(Ease::OutQuad).setDelay(0.2f).setTarget(panel).onComplete([&] { shown(); });
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // scaledDelta: game time (follows the time scale); unscaledDelta: real time.
  void update(float scaledDelta, float unscaledDelta);

  // A value read through `getter` when the tween starts and written through `setter` every
  // step. The value type (float, int, glm::vec2/vec3/vec4, glm::quat) is the getter's; ints
  // move in whole steps, quaternions by shortest-path slerp.
  template <class Getter, class Setter>
  Tween to(Getter getter, Setter setter, std::type_identity_t<detail::GetterValue<Getter>> end,
           float duration) {
    using Tr = detail::ValueTraits<detail::GetterValue<Getter>>;
    static_assert(Tr::supported, "tweens handle float, int, glm::vec2/vec3/vec4 and glm::quat");
    return makeTween(
        Tr::kind, [g = std::move(getter)]() mutable { return Tr::pack(g()); },
        [s = std::move(setter)](const detail::Value& v) mutable { s(Tr::unpack(v)); },
        Tr::pack(end), duration);
  }

  // Fast path: tweens the value at `value` directly, without any call per step. The memory
  // must stay valid while the tween runs (own it by the tween's target).
  template <class T>
  Tween to(T* value, std::type_identity_t<T> end, float duration) {
    using Tr = detail::ValueTraits<T>;
    static_assert(Tr::supported, "tweens handle float, int, glm::vec2/vec3/vec4 and glm::quat");
    return makePointerTween(Tr::kind, value, Tr::pack(end), duration);
  }

  // Shortest-path rotation (slerp); the same as to() with quaternions.
  Tween rotate(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
               glm::quat end, float duration) {
    return to(std::move(getter), std::move(setter), end, duration);
  }

  // Euler angles in degrees. FullTurn travels the whole difference (0 -> 360 turns once);
  // Shortest takes each angle the short way round.
  Tween rotateEuler(std::function<glm::vec3()> getDegrees,
                    std::function<void(const glm::vec3&)> setDegrees, glm::vec3 endDegrees,
                    float duration, RotateMode mode = RotateMode::FullTurn);

  // Along a Catmull-Rom path from the current position through `waypoints`, at constant speed.
  Tween path(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
             std::vector<glm::vec3> waypoints, float duration, PathOptions options = {});

  // To `end` in `jumps` hops of `height` along +Y (see JumpArc). The ease shapes the whole move.
  Tween jump(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter,
             glm::vec3 end, float height, int jumps, float duration,
             ArcShape shape = ArcShape::Parabola);

  // A float that only exists for `onValue`.
  Tween virtualFloat(float from, float to, float duration, std::function<void(float)> onValue);

  // Calls `callback` after `delay` seconds (its onComplete).
  Tween delayedCall(float delay, std::function<void()> callback);

  // Calls `step` every frame with that frame's delta on the tween's clock until it returns
  // false (then onComplete). For frame-driven players that keep their own time.
  Tween ticker(std::function<bool(float delta)> step);

  Sequence sequence();

  // Each returns how many tweens it stopped (nested ones included). With complete, each jumps
  // to its end and fires onComplete first. Tweens whose target is already gone stop quietly.
  int killByTarget(const void* target, bool complete = false);
  template <class T>
  int killByTarget(const std::shared_ptr<T>& target, bool complete = false) {
    return killByTarget(static_cast<const void*>(target.get()), complete);
  }
  int killById(const TweenId& id, bool complete = false);
  int killAll(bool complete = false);

  bool isTweening(const void* target) const;
  template <class T>
  bool isTweening(const std::shared_ptr<T>& target) const {
    return isTweening(static_cast<const void*>(target.get()));
  }
  std::size_t activeCount() const;

  // Ease of new tweens (OutQuad unless changed). Sequences start Linear.
  void setDefaultEase(Ease ease);
  Ease defaultEase() const;

 private:
  Tween makeTween(detail::Kind kind, std::function<detail::Value()> getter,
                  std::function<void(const detail::Value&)> setter, const detail::Value& end,
                  float duration);
  Tween makePointerTween(detail::Kind kind, void* value, const detail::Value& end, float duration);

  std::shared_ptr<detail::TweenWorld> world_;
};

}  // namespace engine::tween
