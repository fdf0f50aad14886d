#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/render/UiDrawList.h"

namespace engine::render {

struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
};

// The visible part of a filled image as a triangle fan (vertex 0 is the hub;
// triangles are 0,i,i+1), in the rect's own coordinates, before rotation.
// Empty when nothing is visible.
std::vector<UiVertex> fillFan(const UiRect& rect, const glm::vec4& uv, float fillAmount,
                              UiFillMethod method, UiFillOrigin origin, bool clockwise);

// Rotates points counter-clockwise on screen (y down) around `pivot`.
glm::vec2 rotateOnScreen(glm::vec2 p, glm::vec2 pivot, float degrees);

}  // namespace engine::render
