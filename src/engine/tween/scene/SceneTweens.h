#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/scene/TweenSystem.h"

namespace engine::ui {
class Graphic;
class Image;
class CanvasGroup;
}  // namespace engine::ui

namespace engine::tween {

// Tweens of scene objects, played by the current engine's tween manager (tweens()).
//
// Every tween here targets the scene object (or the component) it animates and holds it weakly:
// once the object is destroyed the tween stops on its next step without any callback, and
// killTweensOf(object) finds it. Start values are read when the tween starts (after its delay).
//   engine::tween::moveTo(coin, slot, 0.4f).setEase(Ease::InBack).onComplete([] { ... });
enum class Axis { X, Y, Z };

// Positions.
Tween moveTo(GameObject& obj, glm::vec3 worldEnd, float duration);
Tween localMoveTo(GameObject& obj, glm::vec3 localEnd, float duration);
Tween moveAxisTo(GameObject& obj, Axis axis, float end, float duration, Space space = Space::World);

// Rotations as Euler angles in degrees. Shortest takes each angle the short way round; FullTurn
// travels the whole difference from the angles read at start (each in 0..360), so 0 -> 360 spins
// once.
Tween rotateTo(GameObject& obj, glm::vec3 worldEulerEnd, float duration,
               RotateMode mode = RotateMode::Shortest);
Tween localRotateTo(GameObject& obj, glm::vec3 localEulerEnd, float duration,
                    RotateMode mode = RotateMode::Shortest);
// World rotation by shortest-path slerp.
Tween rotateTo(GameObject& obj, const glm::quat& worldEnd, float duration);

// Local scale.
Tween scaleTo(GameObject& obj, glm::vec3 end, float duration);
Tween scaleTo(GameObject& obj, float uniformEnd, float duration);

// An arc to a world point in `jumps` hops of `height` along world +Y.
Tween jumpTo(GameObject& obj, glm::vec3 worldEnd, float height, int jumps, float duration,
             ArcShape shape = ArcShape::Parabola);
// A Catmull-Rom path in world space from the current position through the points.
Tween followPath(GameObject& obj, std::vector<glm::vec3> worldPoints, float duration,
                 PathOptions options = {});

// UI graphics (Image, Text): colour, alpha of the colour, an image's fill; a CanvasGroup's alpha.
Tween colourTo(ui::Graphic& graphic, glm::vec4 end, float duration);
Tween fadeTo(ui::Graphic& graphic, float alpha, float duration);
Tween fadeTo(ui::CanvasGroup& group, float alpha, float duration);
Tween fillTo(ui::Image& image, float amount, float duration);

// A named material property of the object's renderer (the first component implementing
// IMaterialProperties). Without one the error is logged and the returned handle is inert.
Tween materialFloatTo(GameObject& obj, std::string property, float end, float duration);
Tween materialVectorTo(GameObject& obj, std::string property, glm::vec4 end, float duration);
inline Tween materialColourTo(GameObject& obj, std::string property, glm::vec4 end,
                              float duration) {
  return materialVectorTo(obj, std::move(property), end, duration);
}

// Any value through a getter and a setter, owned by a scene object or component: the tween
// stops with its owner. Types as TweenManager::to (float, int, glm vectors, glm::quat).
template <class Getter, class Setter>
Tween valueTo(GameObject& owner, Getter getter, Setter setter,
              std::type_identity_t<detail::GetterValue<Getter>> end, float duration) {
  return tweens()
      .to(std::move(getter), std::move(setter), end, duration)
      .setTarget(owner.weak_from_this());
}
template <class Getter, class Setter>
Tween valueTo(Component& owner, Getter getter, Setter setter,
              std::type_identity_t<detail::GetterValue<Getter>> end, float duration) {
  return tweens()
      .to(std::move(getter), std::move(setter), end, duration)
      .setTarget(owner.weak_from_this());
}

// Stops the tweens of an object: those targeting it and those targeting any of its components.
// With complete, each first jumps to its end and calls onComplete. Returns how many stopped.
int killTweensOf(GameObject& obj, bool complete = false);
int killTweensOf(Component& component, bool complete = false);
bool isTweening(GameObject& obj);
bool isTweening(Component& component);

}  // namespace engine::tween
