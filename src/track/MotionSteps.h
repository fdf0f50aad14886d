#pragma once
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/scene/SceneTweens.h"

// A motion loop: a chain of steps, each one tween on one property of one object (after a delay,
// a change over a duration with an ease), the end of a step starting the next. It is built once,
// when the loop starts, as a timeline: an optional opening played once, then a cycle repeated
// forever. So a cycle lasts exactly the sum of its delays and durations (no frame is lost between
// steps), and nothing is made or freed while it runs. Each step's target is the value the step
// before left plus its amount, which is what it would read when it starts; the builder keeps
// track of those values. Killing the tweens of the moved object stops the loop.
namespace motion {

class Loop {
 public:
  explicit Loop(engine::GameObject& moved);

  // The object's pose as the next step will find it.
  glm::vec3 localPosition;
  glm::vec3 localEuler;  // each in 0..360
  glm::vec3 localScale;

  // Steps added from here on form the repeated cycle (before: the opening). A cycle ends in the
  // pose it starts from: each pass begins again from the values its steps first read.
  void BeginCycle();
  // After `delay`, the local position on one axis changes by `amount`.
  void MoveBy(engine::tween::Axis axis, float amount, float delay, float duration,
              engine::tween::Ease ease);
  // After `delay`, the local Euler angle about Z changes by `degrees`, the short way round.
  void TurnZBy(float degrees, float delay, float duration, engine::tween::Ease ease);
  // After `delay`, the local Euler angles become `euler`, the short way round.
  void TurnTo(glm::vec3 euler, float delay, float duration, engine::tween::Ease ease);
  void ScaleTo(glm::vec3 scale, float delay, float duration, engine::tween::Ease ease);
  // After `delay`, any tween of the moved object (its ease set).
  void Add(engine::tween::Tween tween, float delay);
  // Called when the steps added so far have run.
  void Call(std::function<void()> callback);
  // Starts the opening, then the cycle.
  void Play();

 private:
  engine::tween::Sequence& current() { return inCycle_ ? cycle_ : opening_; }

  engine::GameObject& moved_;
  engine::tween::Sequence opening_, cycle_;
  bool inCycle_ = false;
  bool hasOpening_ = false;
};

}  // namespace motion
