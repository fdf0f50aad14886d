/*
 * Rasterises distance shapes into a pixel buffer and writes the result as a PNG. The distance
 * functions are negative inside their shape; fill samples one at each pixel centre, turns it into
 * coverage and blends the colour over what earlier fills left, so call order is layer order.
 * stroke is a fill of a changed shape, and save turns the finished buffer into bytes.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Image.h"

namespace paint {

vec4 rgb(int r, int g, int b, int a) {
  return vec4(float(r), float(g), float(b), float(a)) / 255.f;
}

float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

float box(vec2 p, vec2 c, vec2 h, float r) {
  const vec2 q = glm::abs(p - c) - h + vec2(r);
  return glm::length(glm::max(q, vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - r;
}

float capsule(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  // The lower bound on the divisor lets a capsule whose ends coincide work as a circle instead of
  // dividing 0 by 0.
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.f, 1.f);
  return glm::length(pa - ba * h) - r;
}

float polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    // The sign flips for each edge that spans p's row on one side of p. Testing >= at one end and
    // < at the other counts a shared corner once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

Colour vertical(vec4 top, vec4 bottom, float y0, float y1) {
  return [=](vec2 p) {
    const float t = std::clamp((p.y - y0) / std::max(y1 - y0, 1e-3f), 0.f, 1.f);
    return glm::mix(top, bottom, t);
  };
}

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), px_(size_t(width) * size_t(height), vec4(0.f)) {}

void Canvas::fill(const Shape& shape, const Colour& colour) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const vec2 p(float(x) + 0.5f, float(y) + 0.5f);
      // Distance 0 gives half coverage, -0.5 or less gives full and 0.5 or more gives none.
      const float coverage = std::clamp(0.5f - shape(p), 0.f, 1.f);
      if (coverage <= 0.f) continue;
      const vec4 c = colour(p);
      const float a = c.a * coverage;
      vec4& d = px_[size_t(y) * size_t(w_) + size_t(x)];
      const float outA = a + d.a * (1.f - a);
      // A fully transparent colour over an empty pixel would otherwise divide by 0 below.
      if (outA <= 0.f) continue;
      const glm::vec3 rgbOut = (glm::vec3(c) * a + glm::vec3(d) * d.a * (1.f - a)) / outA;
      d = vec4(rgbOut, outA);
    }
}

void Canvas::stroke(const Shape& shape, float width, vec4 colour) {
  fill([&](vec2 p) { return std::abs(shape(p)) - width * 0.5f; }, colour);
}

bool Canvas::save(const std::string& path) const {
  engine::render::Image img;
  img.width = w_;
  img.height = h_;
  img.rgba.resize(size_t(w_) * size_t(h_) * 4);
  for (size_t i = 0; i < px_.size(); ++i)
    for (int k = 0; k < 4; ++k)
      img.rgba[i * 4 + size_t(k)] = uint8_t(std::lround(std::clamp(px_[i][k], 0.f, 1.f) * 255.f));
  if (engine::render::writePng(img, path)) return true;
  std::fprintf(stderr, "make_reward_sprites: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace paint
