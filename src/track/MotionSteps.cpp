/*
 * Builds two sequences for one object, an opening and an endless cycle, and lets the end of the
 * first start the second. The step methods turn each change into an absolute target, record it as
 * the new pose and hand the tween to Add, which appends to the current sequence. BeginCycle moves
 * the building over to the cycle, and Play comes after the last step.
 */
#include "track/MotionSteps.h"

#include "engine/core/Transform.h"

namespace motion {

using engine::tween::Tween;

Loop::Loop(engine::GameObject& moved)
    : localPosition(moved.transform().localPosition()),
      localEuler(moved.transform().localEulerAngles()),
      localScale(moved.transform().localScale()),
      moved_(moved),
      opening_(engine::tween::tweens().sequence()),
      cycle_(engine::tween::tweens().sequence()) {
  opening_.setTarget(moved.weak_from_this());
  // Paused so that it does not run alongside the opening on the same object.
  cycle_.setTarget(moved.weak_from_this()).setLoops(engine::tween::kInfiniteLoops).pause();
}

void Loop::BeginCycle() { inCycle_ = true; }

void Loop::Add(Tween tween, float delay) {
  auto& s = current();
  if (delay > 0.f) s.appendInterval(delay);
  s.append(tween);
  if (!inCycle_) hasOpening_ = true;
}

void Loop::MoveBy(engine::tween::Axis axis, float amount, float delay, float duration,
                  engine::tween::Ease ease) {
  // A reference, so the tracked pose moves on while building: from 1, two steps of 2 aim at 3 and
  // then 5.
  float& value = localPosition[int(axis)];
  value += amount;
  Tween t = engine::tween::moveAxisTo(moved_, axis, value, duration, engine::Space::Self);
  t.setEase(ease);
  Add(t, delay);
}

void Loop::TurnZBy(float degrees, float delay, float duration, engine::tween::Ease ease) {
  glm::vec3 target = localEuler;
  target.z += degrees;
  TurnTo(target, delay, duration, ease);
}

void Loop::TurnTo(glm::vec3 euler, float delay, float duration, engine::tween::Ease ease) {
  localEuler = euler;
  Tween t =
      engine::tween::localRotateTo(moved_, euler, duration, engine::tween::RotateMode::Shortest);
  t.setEase(ease);
  Add(t, delay);
}

void Loop::ScaleTo(glm::vec3 scale, float delay, float duration, engine::tween::Ease ease) {
  localScale = scale;
  Tween t = engine::tween::scaleTo(moved_, scale, duration);
  t.setEase(ease);
  Add(t, delay);
}

void Loop::Call(std::function<void()> callback) {
  current().appendCallback(std::move(callback));
  if (!inCycle_) hasOpening_ = true;
}

void Loop::Play() {
  if (!hasOpening_) {
    opening_.kill();
    cycle_.play();
    return;
  }
  opening_.onComplete([cycle = cycle_] {
    // The capture is const inside the lambda, so play goes through a local copy.
    engine::tween::Sequence c = cycle;
    c.play();
  });
}

}  // namespace motion
