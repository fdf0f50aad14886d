/*
 * Generates the vertices and indices of the built-in shapes on the CPU. Flat sides go through
 * addFace, round ones through addRevolution and addDisc, and all of them end in addVertex and
 * addTriangle. Builders need not care about winding, because addTriangle derives it from the
 * vertex normals; those normals must therefore point outward and be stored before the triangle is
 * added.
 */
#include "engine/render/MeshData.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

uint32_t addVertex(MeshData& m, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// The cross product gives the direction the triangle faces, and the summed vertex normals give the
// direction it should face. When they disagree, two corners are swapped.
void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position,
                  pc = m.vertices[c].position;
  const glm::vec3 face = glm::cross(pb - pa, pc - pa);
  // At a sphere's pole a whole row collapses to one point, so two corners coincide and the area is
  // practically zero. Only the indices are skipped; the vertices stay.
  if (glm::dot(face, face) < 1e-12f) return;  // pole slivers
  const glm::vec3 n = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (glm::dot(face, n) < 0.f) std::swap(b, c);  // outward, whatever order the builder used
  m.indices.insert(m.indices.end(), {a, b, c});
}

// A flat quad from its centre, outward normal and in-plane half axes; `up` is
// the image's up as seen from outside.
void addFace(MeshData& m, glm::vec3 centre, glm::vec3 n, glm::vec3 up, float halfRight,
             float halfUp) {
  // n and up must be unit length and perpendicular. For n = +Z and up = +Y this gives -X, so the
  // corner with uv (0,0) lies at +X.
  const glm::vec3 right = glm::cross(n, up);  // viewer's right, looking at the face along -n
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  addVertex(m, centre - right * halfRight - up * halfUp, n, {0, 0});
  addVertex(m, centre + right * halfRight - up * halfUp, n, {1, 0});
  addVertex(m, centre + right * halfRight + up * halfUp, n, {1, 1});
  addVertex(m, centre - right * halfRight + up * halfUp, n, {0, 1});
  // In this order the corners face along -n, so addTriangle turns them into 0,2,1 and 0,3,2.
  addTriangle(m, base, base + 1, base + 2);
  addTriangle(m, base, base + 2, base + 3);
}

// Rows of a surface of revolution around Y: (radius, y, normal) per row.
struct Row {
  float radius, y;
  glm::vec2 normalRY;  // radial and vertical parts of the normal
  float v;
};

void addRevolution(MeshData& m, const std::vector<Row>& rows, int segments) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (const Row& r : rows) {
    // The first and last vertex of a row share a position but have u = 0 and u = 1, so the texture
    // does not run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / segments;
      const float phi = u * 2.f * kPi;
      const glm::vec3 radial(std::cos(phi), 0.f, std::sin(phi));
      const glm::vec3 n = glm::normalize(radial * r.normalRY.x + glm::vec3(0, r.normalRY.y, 0));
      addVertex(m, radial * r.radius + glm::vec3(0, r.y, 0), n, {u, r.v});
    }
  }
  const uint32_t stride = segments + 1;
  // Each pair of neighbouring rows is joined by quads of two triangles. With 16 segments the
  // stride is 17, so row 1, segment 0 uses a = 17, b = 18, c = 34, d = 35, counted from base.
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = base + static_cast<uint32_t>(i) * stride + s;
      const uint32_t b = a + 1, c = a + stride, d = a + stride + 1;
      addTriangle(m, a, c, b);
      addTriangle(m, b, c, d);
    }
  }
}

// The disc has its own rim vertices with a vertical normal, so the edge it shares with a
// cylinder's side stays sharp. Its uv covers the circle inscribed in the image.
void addDisc(MeshData& m, float y, float radius, bool up, int segments) {
  const glm::vec3 n(0, up ? 1.f : -1.f, 0);
  const uint32_t centre = addVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(m.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float phi = static_cast<float>(s) / segments * 2.f * kPi;
    const float x = std::cos(phi), z = std::sin(phi);
    addVertex(m, {x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
  }
  for (int s = 0; s < segments; ++s) addTriangle(m, centre, first + s, first + s + 1);
}

}  // namespace

MeshData buildBox() {
  MeshData m;
  const glm::vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
  addFace(m, Z * 0.5f, Z, Y, 0.5f, 0.5f);
  addFace(m, -Z * 0.5f, -Z, Y, 0.5f, 0.5f);
  addFace(m, X * 0.5f, X, Y, 0.5f, 0.5f);
  addFace(m, -X * 0.5f, -X, Y, 0.5f, 0.5f);
  addFace(m, Y * 0.5f, Y, Z, 0.5f, 0.5f);
  addFace(m, -Y * 0.5f, -Y, Z, 0.5f, 0.5f);
  return m;
}

MeshData buildPlane() {
  MeshData m;
  addFace(m, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.5f, 0.5f);
  return m;
}

// The slope rises from the bottom edge at z = -0.5 to the top edge at z = 0.5.
MeshData buildWedge() {
  MeshData m;
  const glm::vec3 Y(0, 1, 0), Z(0, 0, 1);
  addFace(m, {0, -0.5f, 0}, -Y, Z, 0.5f, 0.5f);  // bottom
  addFace(m, {0, 0, 0.5f}, Z, Y, 0.5f, 0.5f);    // back, full height
  const glm::vec3 slopeN = glm::normalize(glm::vec3(0, 1, -1));
  const glm::vec3 slopeUp = glm::normalize(glm::vec3(0, 1, 1));
  // The slope is sqrt(2) long, so half of it along slopeUp moves 0.5 in both y and z and meets the
  // other faces' edges exactly.
  addFace(m, {0, 0, 0}, slopeN, slopeUp, 0.5f, std::sqrt(2.f) * 0.5f);
  // Both sides list their corners in the same order; addTriangle flips the one that would face
  // inward.
  for (float side : {-0.5f, 0.5f}) {
    const glm::vec3 n(side > 0 ? 1.f : -1.f, 0, 0);
    const uint32_t a = addVertex(m, {side, -0.5f, -0.5f}, n, {0, 0});
    const uint32_t b = addVertex(m, {side, -0.5f, 0.5f}, n, {1, 0});
    const uint32_t c = addVertex(m, {side, 0.5f, 0.5f}, n, {1, 1});
    addTriangle(m, a, b, c);
  }
  return m;
}

// Both counts are divisors and must be above zero. Row 0 is the +Y pole with v = 1, and the last
// row is the -Y pole with v = 0.
MeshData buildSphere(int segments, int rings) {
  MeshData m;
  std::vector<Row> rows;
  for (int r = 0; r <= rings; ++r) {
    const float theta = static_cast<float>(r) / rings * kPi;  // from +Y down
    rows.push_back({0.5f * std::sin(theta),
                    0.5f * std::cos(theta),
                    {std::sin(theta), std::cos(theta)},
                    1.f - static_cast<float>(r) / rings});
  }
  addRevolution(m, rows, segments);
  return m;
}

MeshData buildCylinder(int segments) {
  MeshData m;
  // Two rows are enough for the side: radius 0.5, height 2, with purely radial normals.
  addRevolution(m, {{0.5f, 1.f, {1, 0}, 1.f}, {0.5f, -1.f, {1, 0}, 0.f}}, segments);
  addDisc(m, 1.f, 0.5f, true, segments);
  addDisc(m, -1.f, 0.5f, false, segments);
  return m;
}

MeshData buildCapsule(int segments, int capRings) {
  MeshData m;
  std::vector<Row> rows;
  // Theta runs from 0 to 90 degrees around y = 0.5, then from 90 to 180 degrees around y = -0.5.
  // The equator row is emitted once per half, and the strip between those two rows forms the
  // straight side.
  for (int half = 0; half < 2; ++half) {
    const float centreY = half == 0 ? 0.5f : -0.5f;
    for (int r = 0; r <= capRings; ++r) {
      const float theta = (half + static_cast<float>(r) / capRings) * 0.5f * kPi;
      const float y = centreY + 0.5f * std::cos(theta);
      rows.push_back(
          {0.5f * std::sin(theta), y, {std::sin(theta), std::cos(theta)}, (y + 1.f) * 0.5f});
    }
  }
  addRevolution(m, rows, segments);
  return m;
}

MeshData buildPrimitive(Primitive p) {
  switch (p) {
    case Primitive::Box:
      return buildBox();
    case Primitive::Sphere:
      return buildSphere();
    case Primitive::Cylinder:
      return buildCylinder();
    case Primitive::Capsule:
      return buildCapsule();
    case Primitive::Plane:
      return buildPlane();
    case Primitive::Wedge:
      return buildWedge();
    // None yields an empty mesh, which createMesh would refuse.
    case Primitive::None:
      break;
  }
  return {};
}

}  // namespace engine::render
