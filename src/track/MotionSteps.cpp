#include "track/MotionSteps.h"

#include "engine/core/Transform.h"

namespace motion {

using engine::tween::Tween;

namespace {
Tween chain(Tween t, float delay, engine::tween::Ease ease, Next next) {
  t.setDelay(delay).setEase(ease);
  if (next) t.onComplete(std::move(next));
  return t;
}
}  // namespace

Tween MoveLocalAxisBy(engine::GameObject& obj, engine::tween::Axis axis, float amount, float delay,
                      float duration, engine::tween::Ease ease, Next next) {
  const float from = obj.transform().localPosition()[int(axis)];
  return chain(engine::tween::moveAxisTo(obj, axis, from + amount, duration, engine::Space::Self),
               delay, ease, std::move(next));
}

Tween RotateLocalZBy(engine::GameObject& obj, float degrees, float delay, float duration,
                     engine::tween::Ease ease, Next next) {
  glm::vec3 target = obj.transform().localEulerAngles();
  target.z += degrees;
  return chain(
      engine::tween::localRotateTo(obj, target, duration, engine::tween::RotateMode::Shortest),
      delay, ease, std::move(next));
}

Tween ScaleTo(engine::GameObject& obj, glm::vec3 scale, float delay, float duration,
              engine::tween::Ease ease, Next next) {
  return chain(engine::tween::scaleTo(obj, scale, duration), delay, ease, std::move(next));
}

}  // namespace motion
