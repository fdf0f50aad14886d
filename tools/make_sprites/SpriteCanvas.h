#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

// A small anti-aliased 2D painter for UI sprites. Shapes are signed distance functions in
// pixels (negative inside); painting composites a colour over what is there by the shape's
// coverage. Coordinates: pixels, origin top-left, y down.
class SpriteCanvas {
 public:
  using Sdf = std::function<float(glm::vec2)>;
  using Paint = std::function<glm::vec4(glm::vec2)>;

  SpriteCanvas(int width, int height);
  int width() const { return w_; }
  int height() const { return h_; }

  void fill(const Sdf& shape, glm::vec4 colour);
  void fill(const Sdf& shape, const Paint& paint);
  // A shape's outline of the given width (centred on its edge).
  void stroke(const Sdf& shape, float width, glm::vec4 colour);
  // Text in DejaVu Sans Bold, centred on `centre`, at `pixelHeight`, with an outline.
  bool text(const std::string& s, glm::vec2 centre, float pixelHeight, const Paint& paint,
            glm::vec4 outline, float outlineWidth);

  bool writePng(const std::string& path) const;

 private:
  void blend(int x, int y, glm::vec4 c, float coverage);
  int w_, h_;
  std::vector<glm::vec4> px_;  // straight alpha
};

// Shapes.
namespace sdf {
float circle(glm::vec2 p, glm::vec2 c, float r);
float box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius = 0.f);
float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
// A polygon's outline given clockwise or counter-clockwise.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& v);
float ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii);
float unite(float a, float b);
float subtract(float a, float b);  // a minus b
float intersect(float a, float b);
}  // namespace sdf

glm::vec4 rgb(int r, int g, int b, float a = 1.f);
// A vertical gradient from top to bottom over [y0, y1].
SpriteCanvas::Paint vertical(glm::vec4 top, glm::vec4 bottom, float y0, float y1);
