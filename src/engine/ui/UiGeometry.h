#pragma once
#include <algorithm>
#include <glm/glm.hpp>

namespace engine::ui {

// The design canvas: a 1080 x 1920 portrait phone screen, in design pixels.
inline constexpr glm::vec2 kDesignSize{1080.f, 1920.f};

// An axis-aligned rectangle. In design space (draw lists, hit tests) y grows downwards from the
// top-left corner, as in window pixels; in an element's local space y grows upwards.
struct Rect {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  static Rect fromXYWH(float x, float y, float w, float h) { return {{x, y}, {x + w, y + h}}; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  glm::vec2 size() const { return max - min; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
  }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  Rect intersect(const Rect& o) const {
    Rect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  bool operator==(const Rect&) const = default;
};

// A 2D affine map: p -> t + x * p.x + y * p.y. Elements map their local space (y up, origin at
// the pivot) into design space with one of these.
struct Affine2 {
  glm::vec2 x{1.f, 0.f};
  glm::vec2 y{0.f, 1.f};
  glm::vec2 t{0.f};

  glm::vec2 apply(glm::vec2 p) const { return t + x * p.x + y * p.y; }
  glm::vec2 applyVector(glm::vec2 v) const { return x * v.x + y * v.y; }
  float determinant() const { return x.x * y.y - y.x * x.y; }
  bool invertible() const { return std::abs(determinant()) > 1e-12f; }
  // Only meaningful when invertible().
  Affine2 inverse() const {
    const float d = determinant();
    Affine2 r;
    r.x = glm::vec2(y.y, -x.y) / d;
    r.y = glm::vec2(-y.x, x.x) / d;
    r.t = -(r.x * t.x + r.y * t.y);
    return r;
  }
  Affine2 operator*(const Affine2& o) const {  // apply o first, then this
    Affine2 r;
    r.x = applyVector(o.x);
    r.y = applyVector(o.y);
    r.t = apply(o.t);
    return r;
  }
};

// The design-space bounding box of a local rectangle mapped by m.
inline Rect boundsOf(const Affine2& m, const Rect& local) {
  const glm::vec2 a = m.apply(local.min), b = m.apply({local.max.x, local.min.y}),
                  c = m.apply(local.max), d = m.apply({local.min.x, local.max.y});
  return {glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d))};
}

}  // namespace engine::ui
