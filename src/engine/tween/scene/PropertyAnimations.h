#pragma once

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/scene/PropertyAnimation.h"

namespace engine::tween {

// "Position": the local position (a UI element's anchored position), or the world position
// when `world` is set.
class PositionAnimation final : public PropertyAnimationOf<PositionAnimation> {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  bool world = false;
  void reflect(FieldIO& io) override;

 protected:
  void apply(GameObject& target, float eased) override;
};

// "Scale": the local scale.
class ScaleAnimation final : public PropertyAnimationOf<ScaleAnimation> {
 public:
  glm::vec3 from{1.0f};
  glm::vec3 to{1.0f};
  void reflect(FieldIO& io) override;

 protected:
  void apply(GameObject& target, float eased) override;
};

// "Rotation": local Euler angles in degrees, each angle moved over the whole difference
// (0 -> 360 spins once).
class RotationAnimation final : public PropertyAnimationOf<RotationAnimation> {
 public:
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  void reflect(FieldIO& io) override;

 protected:
  void apply(GameObject& target, float eased) override;
};

// "Alpha": the CanvasGroup's alpha on the object, or else the colour alpha of its graphics.
class AlphaAnimation final : public PropertyAnimationOf<AlphaAnimation> {
 public:
  float from = 0.0f;
  float to = 1.0f;
  void reflect(FieldIO& io) override;

 protected:
  void apply(GameObject& target, float eased) override;
};

// "Colour": the colour of the object's first graphic (Image, Text).
class ColourAnimation final : public PropertyAnimationOf<ColourAnimation> {
 public:
  glm::vec4 from{1.0f};
  glm::vec4 to{1.0f};
  void reflect(FieldIO& io) override;

 protected:
  void apply(GameObject& target, float eased) override;
};

// "Fill": the fill amount of the object's image.
class FillAnimation final : public PropertyAnimationOf<FillAnimation> {
 public:
  float from = 0.0f;
  float to = 1.0f;
  void reflect(FieldIO& io) override;

 protected:
  void apply(GameObject& target, float eased) override;
};

// "MaterialFloat" and "MaterialColour": a named property of the object's material
// (IMaterialProperties on the object).
class MaterialFloatAnimation final : public PropertyAnimationOf<MaterialFloatAnimation> {
 public:
  std::string property;
  float from = 0.0f;
  float to = 1.0f;
  void reflect(FieldIO& io) override;

 protected:
  void apply(GameObject& target, float eased) override;
};

class MaterialColourAnimation final : public PropertyAnimationOf<MaterialColourAnimation> {
 public:
  std::string property;
  glm::vec4 from{1.0f};
  glm::vec4 to{1.0f};
  void reflect(FieldIO& io) override;

 protected:
  void apply(GameObject& target, float eased) override;
};

}  // namespace engine::tween
