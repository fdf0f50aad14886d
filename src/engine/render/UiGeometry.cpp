/*
 * Computes UI vertices in y-down screen space: partly filled rectangles as fans, and points turned
 * about a pivot. Straight fills reduce to a cropped quad, while radial ones walk the rectangle's
 * edge from a start angle. Texture coordinates are always taken relative to the full rectangle, so
 * a partial fill reveals the image instead of squeezing it.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>

namespace engine::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

glm::vec2 uvAt(const UiRect& r, const glm::vec4& uv, glm::vec2 p) {
  // The lower bound avoids dividing by zero for a rectangle without width or height.
  const glm::vec2 t = (p - r.min) / glm::max(r.size(), glm::vec2(1e-6f));
  return {uv.x + (uv.z - uv.x) * t.x, uv.y + (uv.w - uv.y) * t.y};
}

std::vector<UiVertex> quad(const UiRect& full, const glm::vec4& uv, const UiRect& part) {
  std::vector<UiVertex> v;
  for (glm::vec2 p :
       {part.min, glm::vec2(part.max.x, part.min.y), part.max, glm::vec2(part.min.x, part.max.y)})
    v.push_back({p, uvAt(full, uv, p)});
  return v;
}

// Point where a ray from the centre at `angle` (screen angle, y down) leaves
// the rect.
glm::vec2 boundaryPoint(const UiRect& r, float angle) {
  const glm::vec2 c = r.centre(), h = r.size() * 0.5f;
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  // The nearer edge wins: for half sizes 50 and 20, angle 0 gives t = 50 and pi/2 gives t = 20.
  // Directions almost parallel to an edge pair skip that pair.
  float t = 1e30f;
  if (std::abs(d.x) > 1e-7f) t = std::min(t, h.x / std::abs(d.x));
  if (std::abs(d.y) > 1e-7f) t = std::min(t, h.y / std::abs(d.y));
  return c + d * t;
}

}  // namespace

// Vertex 0 is the hub of the fan: past half a sweep the outline is no longer convex, so triangles
// must start from the centre. An empty result means nothing to draw.
std::vector<UiVertex> fillFan(const UiRect& rect, const glm::vec4& uv, float fill,
                              UiFillMethod method, UiFillOrigin origin, bool clockwise) {
  fill = std::clamp(fill, 0.f, 1.f);
  if (fill <= 0.f || rect.width() <= 0.f || rect.height() <= 0.f) return {};
  UiRect part = rect;
  switch (method) {
    case UiFillMethod::Horizontal:
      // Origins that do not suit the method act as its default side, here the left.
      if (origin == UiFillOrigin::Right)
        part.min.x = rect.max.x - rect.width() * fill;
      else
        part.max.x = rect.min.x + rect.width() * fill;
      return quad(rect, uv, part);
    case UiFillMethod::Vertical:
      if (origin == UiFillOrigin::Top)
        part.max.y = rect.min.y + rect.height() * fill;
      else
        part.min.y = rect.max.y - rect.height() * fill;
      return quad(rect, uv, part);
    case UiFillMethod::Radial360:
      break;
  }
  // A complete sweep covers the whole rectangle, so four corners are enough.
  if (fill >= 1.f) return quad(rect, uv, rect);

  // Screen angles with y down: 0 right, pi/2 down; increasing is clockwise.
  float start = 0.f;
  switch (origin) {
    case UiFillOrigin::Right:
      start = 0.f;
      break;
    case UiFillOrigin::Bottom:
      start = 0.5f * kPi;
      break;
    case UiFillOrigin::Left:
      start = kPi;
      break;
    case UiFillOrigin::Top:
      start = 1.5f * kPi;
      break;
  }
  const float sweep = fill * 2.f * kPi * (clockwise ? 1.f : -1.f);
  const glm::vec2 c = rect.centre(), h = rect.size() * 0.5f;

  // Angles of the corners, so the fan follows the rect's edges.
  std::vector<float> angles{start};
  const float cornerAngles[4] = {std::atan2(h.y, h.x), std::atan2(h.y, -h.x),
                                 std::atan2(-h.y, -h.x), std::atan2(-h.y, h.x)};
  for (float a : cornerAngles) {
    // Offset of the corner from the start along the sweep direction, 0..2pi.
    float rel = clockwise ? a - start : start - a;
    // fmod keeps the sign, hence the correction below. Clockwise from Top (1.5 pi), a square's
    // bottom-right corner at 0.25 pi gives -1.25 pi, which becomes 0.75 pi.
    rel = std::fmod(rel, 2.f * kPi);
    if (rel < 0) rel += 2.f * kPi;
    // Skips corners beyond the sweep and any that coincide with the start, which would add a
    // sliver triangle.
    if (rel > 1e-5f && rel < std::abs(sweep)) angles.push_back(start + (clockwise ? rel : -rel));
  }
  // The corners were found in a fixed order; the start angle is left out of the sort because it
  // must stay first.
  std::sort(angles.begin() + 1, angles.end(),
            [&](float a, float b) { return clockwise ? a < b : a > b; });
  angles.push_back(start + sweep);

  std::vector<UiVertex> fan;
  // A quarter fill of a square, clockwise from Top, gives the centre, the top middle, the
  // top-right corner and the right middle.
  fan.push_back({c, uvAt(rect, uv, c)});
  for (float a : angles) {
    const glm::vec2 p = boundaryPoint(rect, a);
    fan.push_back({p, uvAt(rect, uv, p)});
  }
  return fan;
}

glm::vec2 rotateOnScreen(glm::vec2 p, glm::vec2 pivot, float degrees) {
  // Counter-clockwise on a y-down screen is a negative angle in its maths.
  const float a = -degrees * kPi / 180.f;
  const float cs = std::cos(a), sn = std::sin(a);
  const glm::vec2 d = p - pivot;
  // Turning (1, 0) by 90 degrees gives (0, -1), which is upwards on screen.
  return pivot + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
}

}  // namespace engine::render
