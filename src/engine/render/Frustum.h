#pragma once
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Primitive.h"

namespace engine::render {

// An axis-aligned box: its centre and half sizes.
struct Bounds {
  glm::vec3 centre{0.f};
  glm::vec3 extents{0.f};

  // The box around this one after a transform (the box of its eight corners).
  Bounds transformed(const glm::mat4& m) const;
};

// The object-space box of a built-in mesh (see Primitive.h for the sizes).
Bounds primitiveBounds(Primitive p);

// A camera's view volume as six planes facing inwards, taken from a view-projection matrix
// with OpenGL's clip depth (-1..1).
class Frustum {
 public:
  // `sides`: false leaves out the left and right planes (a picture of unknown width).
  static Frustum fromViewProjection(const glm::mat4& viewProj, bool sides = true);

  // False only when the box lies wholly outside one of the planes (a box near a corner may
  // pass although it is out of view: the test is quick and never drops what can be seen).
  bool intersects(const Bounds& b) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // xyz: unit normal, w: distance
  int count_ = 0;
};

}  // namespace engine::render
