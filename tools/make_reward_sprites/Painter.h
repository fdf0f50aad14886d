#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// A small painter of signed-distance shapes: each fill blends a colour (or a gradient) over the
// pixels where the shape's distance is below 0, with one pixel of smooth edge. Coordinates are
// pixels, y down. The output is the same on every run.
namespace paint {

using glm::vec2;
using glm::vec4;
using Shape = std::function<float(vec2)>;
using Colour = std::function<vec4(vec2)>;

vec4 rgb(int r, int g, int b, int a = 255);

float circle(vec2 p, vec2 c, float r);
// A rectangle with centre c, half size h and corner radius r.
float box(vec2 p, vec2 c, vec2 h, float r = 0.f);
float capsule(vec2 p, vec2 a, vec2 b, float r);
// A convex or concave polygon (even-odd), its points in order.
float polygon(vec2 p, const std::vector<vec2>& points);
inline float unite(float a, float b) { return a < b ? a : b; }
inline float subtract(float a, float b) { return a > -b ? a : -b; }
inline float intersect(float a, float b) { return a > b ? a : b; }

// Vertical gradient from `top` at y0 to `bottom` at y1.
Colour vertical(vec4 top, vec4 bottom, float y0, float y1);
inline Colour solid(vec4 c) {
  return [c](vec2) { return c; };
}

class Canvas {
 public:
  Canvas(int width, int height);
  void fill(const Shape& shape, const Colour& colour);
  void fill(const Shape& shape, vec4 colour) { fill(shape, solid(colour)); }
  // A band `width` wide centred on the shape's edge.
  void stroke(const Shape& shape, float width, vec4 colour);
  bool save(const std::string& path) const;
  int width() const { return w_; }
  int height() const { return h_; }

 private:
  int w_, h_;
  std::vector<vec4> px_;  // straight alpha
};

}  // namespace paint
