#include "track/MotionSteps.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace motion {

using engine::tween::Tween;

namespace {
// More lateness than this is not caught up (a loop of steps that take no time at all).
constexpr double kMaxCarriedSeconds = 0.5;

double now() { return engine::Engine::get().time().time(); }
}  // namespace

Chain::Chain() : state_(std::make_shared<State>()) {}

void Chain::Run(Tween step, float length, Next next) {
  auto& s = *state_;
  if (s.completing) {
    // Chained: this step began when the one before ended.
    s.stepStart += s.stepLength;
    step.setStartOffset(float(std::clamp(now() - s.stepStart, 0.0, kMaxCarriedSeconds)));
  } else {
    // The first step: it began when it first advanced (this frame or the next one).
    s.stepStart = now();
    step.onStart([st = state_] { st->stepStart = now() - double(st->current.elapsed()); });
  }
  s.stepLength = length;
  step.onComplete([st = state_, next = std::move(next)] {
    st->completing = true;
    if (next) next();
    st->completing = false;
  });
  s.current = step;
}

void MoveLocalAxisBy(Chain& chain, engine::GameObject& obj, engine::tween::Axis axis, float amount,
                     float delay, float duration, engine::tween::Ease ease, Next next) {
  const float from = obj.transform().localPosition()[int(axis)];
  Tween t = engine::tween::moveAxisTo(obj, axis, from + amount, duration, engine::Space::Self);
  t.setDelay(delay).setEase(ease);
  chain.Run(t, delay + duration, std::move(next));
}

void RotateLocalZBy(Chain& chain, engine::GameObject& obj, float degrees, float delay,
                    float duration, engine::tween::Ease ease, Next next) {
  glm::vec3 target = obj.transform().localEulerAngles();
  target.z += degrees;
  Tween t =
      engine::tween::localRotateTo(obj, target, duration, engine::tween::RotateMode::Shortest);
  t.setDelay(delay).setEase(ease);
  chain.Run(t, delay + duration, std::move(next));
}

void ScaleTo(Chain& chain, engine::GameObject& obj, glm::vec3 scale, float delay, float duration,
             engine::tween::Ease ease, Next next) {
  Tween t = engine::tween::scaleTo(obj, scale, duration);
  t.setDelay(delay).setEase(ease);
  chain.Run(t, delay + duration, std::move(next));
}

}  // namespace motion
