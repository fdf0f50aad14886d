/*
 * Computes boxes and tests them against view planes for culling. The planes come from sums and
 * differences of the matrix rows, so they lie in whatever space that matrix maps from, and boxes
 * must be in the same space.
 */
#include "engine/render/Frustum.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine::render {

Bounds Bounds::transformed(const glm::mat4& m) const {
  Bounds out;
  out.centre = glm::vec3(m * glm::vec4(centre, 1.f));
  // Absolute values add up each axis's largest contribution: a unit half-size cube turned 45
  // degrees about z gets x and y extents of about 1.41.
  for (int row = 0; row < 3; ++row)
    out.extents[row] = std::abs(m[0][row]) * extents.x + std::abs(m[1][row]) * extents.y +
                       std::abs(m[2][row]) * extents.z;
  return out;
}

Bounds primitiveBounds(Primitive p) {
  switch (p) {
    case Primitive::Box:
    case Primitive::Sphere:
    case Primitive::Wedge:
      return {{0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}};
    case Primitive::Cylinder:
    case Primitive::Capsule:
      return {{0.f, 0.f, 0.f}, {0.5f, 1.f, 0.5f}};
    case Primitive::Plane:
      return {{0.f, 0.f, 0.f}, {0.5f, 0.f, 0.5f}};
    case Primitive::None:
      break;
  }
  return {};
}

Frustum Frustum::fromViewProjection(const glm::mat4& m, bool sides) {
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  Frustum f;
  auto add = [&](glm::vec4 p) {
    const float len = glm::length(glm::vec3(p));
    // A plane without a normal, such as the far plane of an infinite projection, is left out and
    // so rejects nothing.
    if (len > 0.f) f.planes_[f.count_++] = p / len;
  };
  add(r3 + r1);  // bottom
  add(r3 - r1);  // top
  add(r3 + r2);  // near
  add(r3 - r2);  // far
  if (sides) {
    add(r3 + r0);  // left
    add(r3 - r0);  // right
  }
  return f;
}

bool Frustum::intersects(const Bounds& b) const {
  for (int i = 0; i < count_; ++i) {
    const glm::vec3 n(planes_[i]);
    // The box's half-size along the normal. With normal (1, 0, 0), w 5 and centre x -6, an extent
    // of 0.5 gives -0.5 and is rejected; 1 gives 0 and passes.
    const float reach =
        std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
    if (glm::dot(n, b.centre) + planes_[i].w + reach < 0.f) return false;
  }
  return true;
}

}  // namespace engine::render
