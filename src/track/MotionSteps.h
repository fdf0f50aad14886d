#pragma once
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/scene/SceneTweens.h"

// One step of a motion loop: after a delay, one property of one object changes over a duration
// with an ease, and the step's completion starts the next. Targets are taken when the step
// starts: the value at that moment plus the amount (rotations from the local Euler angles, each
// read in 0..360, turning the short way round).
namespace motion {

using Next = std::function<void()>;

engine::tween::Tween MoveLocalAxisBy(engine::GameObject& obj, engine::tween::Axis axis,
                                     float amount, float delay, float duration,
                                     engine::tween::Ease ease, Next next);
engine::tween::Tween RotateLocalZBy(engine::GameObject& obj, float degrees, float delay,
                                    float duration, engine::tween::Ease ease, Next next);
engine::tween::Tween ScaleTo(engine::GameObject& obj, glm::vec3 scale, float delay, float duration,
                             engine::tween::Ease ease, Next next);

}  // namespace motion
