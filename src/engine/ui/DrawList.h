#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/UiEnums.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

// One thing to draw, in design pixels (1080 x 1920 portrait, top-left origin, y down).
// `rect` is the unrotated rectangle; the renderer rotates it by rotationDegrees
// (counter-clockwise on screen) around `pivot` (fraction of the rect from its top-left).
struct DrawCommand {
  enum class Kind { Image, Text };
  Kind kind = Kind::Image;
  int objectId = 0;  // instance id of the scene object drawn
  Rect rect;
  float rotationDegrees = 0.f;
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 colour{1.f};   // final colour: graphic colour x button tint, alpha x group alpha
  float groupAlpha = 1.f;  // the canvas-group alpha already multiplied into colour.a
  bool clipped = false;    // draw only inside `clip` (design pixels)
  Rect clip;

  // Images.
  std::string sprite;   // empty: a plain rectangle of `colour`
  bool filled = false;  // false: fill fields do not apply
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // see FillOrigin
  float fillAmount = 1.f;
  bool fillClockwise = true;
  float cornerRadius = 0.f;  // design pixels

  // Text.
  std::string text;       // already translated
  float fontSize = 40.f;  // design pixels
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
};

// The frame's UI drawing, in draw order (later commands on top).
struct DrawList {
  std::vector<DrawCommand> commands;
  // The mapping of the first root canvas: window = offset + design * scale.
  float scale = 1.f;
  glm::vec2 offset{0.f};
};

// Sets rect, rotation and pivot of c from a local rectangle and its map into design space.
void placeInDesign(DrawCommand& c, const Affine2& toDesign, const Rect& local);

}  // namespace engine::ui
