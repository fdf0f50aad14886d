#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/scene/SceneTweens.h"

// Steps of a motion loop: after a delay, one property of one object changes over a duration
// with an ease, and the step's completion starts the next. Targets are taken when the step
// starts: the value at that moment plus the amount (rotations from the local Euler angles, each
// read in 0..360, turning the short way round).
namespace motion {

using Next = std::function<void()>;

// Keeps a loop's steps on their exact rhythm. A step ends somewhere inside a frame and the next
// one could only start counting at the next frame; the chain hands the time run past each end
// on to the following step, so a cycle lasts exactly the sum of its delays and durations.
// The steps' callbacks share the chain's state, so they never reach into a destroyed owner's
// memory; `next` itself must not outlive what it calls.
class Chain {
 public:
  Chain();
  // Runs `step` (delay and ease set), which lasts `length` seconds in all, then `next`.
  void Run(engine::tween::Tween step, float length, Next next);

 private:
  struct State {
    double stepStart = 0.0;  // game time the running step began
    float stepLength = 0.f;
    bool completing = false;  // inside a step's completion: the next step is chained
    engine::tween::TweenRef current;
  };
  std::shared_ptr<State> state_;
};

void MoveLocalAxisBy(Chain& chain, engine::GameObject& obj, engine::tween::Axis axis, float amount,
                     float delay, float duration, engine::tween::Ease ease, Next next);
void RotateLocalZBy(Chain& chain, engine::GameObject& obj, float degrees, float delay,
                    float duration, engine::tween::Ease ease, Next next);
void ScaleTo(Chain& chain, engine::GameObject& obj, glm::vec3 scale, float delay, float duration,
             engine::tween::Ease ease, Next next);

}  // namespace motion
