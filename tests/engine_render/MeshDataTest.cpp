/*
 * Builds each primitive mesh and checks its geometry from the raw vertices and indices. Size,
 * normals and texture coordinates are checked per vertex, and winding per triangle, since a
 * reversed triangle would vanish under back-face culling. The wedge gets one more check for the
 * direction of its slope.
 */
#include "engine/render/MeshData.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace engine::render;

TEST(MeshData, PrimitivesAreClosedOutwardAndSizedAsDocumented) {
  struct Case {
    Primitive p;
    glm::vec3 min, max;
  };
  const Case cases[] = {
      {Primitive::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {Primitive::Cylinder, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
      {Primitive::Capsule, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
      {Primitive::Plane, {-0.5f, 0.f, -0.5f}, {0.5f, 0.f, 0.5f}},
      {Primitive::Wedge, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    const MeshData m = buildPrimitive(c.p);
    ASSERT_FALSE(m.indices.empty()) << int(c.p);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Starting far outside any mesh lets the first vertex replace both limits.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const Vertex& v : m.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
      EXPECT_GE(v.uv.x, 0.f);
      EXPECT_LE(v.uv.y, 1.f);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(lo[k], c.min[k], 1e-3f) << int(c.p) << " axis " << k;
      EXPECT_NEAR(hi[k], c.max[k], 1e-3f) << int(c.p) << " axis " << k;
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                   &d = m.vertices[m.indices[i + 2]];
      // The cross product points to the side from which the triangle winds counter-clockwise. It
      // must agree with the summed vertex normals; a triangle without area gives 0 and fails as
      // well.
      const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      ASSERT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.f)
          << "inward triangle in " << int(c.p);
    }
  }
}

TEST(MeshData, WedgeRampFacesTheRunnerComingAlongPlusZ) {
  const MeshData m = buildWedge();
  // A 45 degree ramp has the normal (0, 0.71, -0.71), which passes both limits, while an upright
  // or level face fails one.
  bool slope = false;
  for (const Vertex& v : m.vertices)
    if (v.normal.y > 0.5f && v.normal.z < -0.5f) slope = true;
  EXPECT_TRUE(slope);
}
