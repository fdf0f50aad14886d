#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/Primitive.h"

namespace engine::render {

struct Vertex {
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  glm::vec2 uv{0.f};  // (0,0) at the bottom-left of the image
};

// Triangles whose vertices run so that cross(b - a, c - a) points out of the
// surface (that is clockwise seen from outside in our left-handed world).
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

MeshData buildBox();
MeshData buildSphere(int segments = 16, int rings = 10);
MeshData buildCylinder(int segments = 16);
MeshData buildCapsule(int segments = 16, int capRings = 4);
MeshData buildPlane();
MeshData buildWedge();
MeshData buildPrimitive(Primitive p);

}  // namespace engine::render
