/*
 * Paints distance shapes and text into a buffer of floating-point pixels with straight alpha, then
 * writes it as a PNG. fill and stroke turn distances into coverage, text turns font glyphs into a
 * coverage mask, and both routes end in blend, the one place that changes pixels. Later calls
 * cover earlier ones. The sdf functions return distances that are negative inside, which lets
 * callers combine, grow or shrink shapes with plain arithmetic.
 */
#include "SpriteCanvas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/render/Image.h"

SpriteCanvas::SpriteCanvas(int width, int height)
    : w_(width), h_(height), px_(size_t(width) * size_t(height), glm::vec4(0.f)) {}

void SpriteCanvas::blend(int x, int y, glm::vec4 c, float coverage) {
  // Text may reach past the canvas, so pixels outside are dropped here.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  const float a = std::clamp(c.a * coverage, 0.f, 1.f);
  if (a <= 0.f) return;
  glm::vec4& d = px_[size_t(y) * size_t(w_) + size_t(x)];
  // Half-opaque paint over a half-opaque pixel gives 0.5 + 0.5 * 0.5 = 0.75. The colours are
  // weighted by their alpha and divided by this sum, which is above 0 because a is.
  const float outA = a + d.a * (1.f - a);
  const glm::vec3 rgb = (glm::vec3(c) * a + glm::vec3(d) * d.a * (1.f - a)) / outA;
  d = glm::vec4(rgb, outA);
}

void SpriteCanvas::fill(const Sdf& shape, glm::vec4 colour) {
  fill(shape, [colour](glm::vec2) { return colour; });
}

void SpriteCanvas::fill(const Sdf& shape, const Paint& paint) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
      // The edge is one pixel wide: distance 0.25 gives a quarter coverage, -0.5 and below gives
      // full.
      const float coverage = std::clamp(0.5f - shape(p), 0.f, 1.f);
      if (coverage > 0.f) blend(x, y, paint(p), coverage);
    }
}

void SpriteCanvas::stroke(const Sdf& shape, float width, glm::vec4 colour) {
  // The absolute value makes the shape's edge the middle of the band, so half the width falls on
  // each side.
  fill([&](glm::vec2 p) { return std::abs(shape(p)) - width * 0.5f; }, colour);
}

namespace {
const char* kFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                        "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};

// Returns the bytes of the first font that opens, or an empty vector if none does.
std::vector<unsigned char> readFont() {
  for (const char* path : kFonts) {
    std::ifstream in(path, std::ios::binary);
    if (in) return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return {};
}
}  // namespace

// Builds a mask of the whole line first, then blends the outline and finally the letters, so no
// letter's outline covers its neighbour. Without a usable font it returns false before touching
// the canvas.
bool SpriteCanvas::text(const std::string& s, glm::vec2 centre, float pixelHeight,
                        const Paint& paint, glm::vec4 outline, float outlineWidth) {
  // info keeps pointing into these bytes, so they must live until the last glyph is drawn.
  const std::vector<unsigned char> font = readFont();
  stbtt_fontinfo info;
  if (font.empty() || !stbtt_InitFont(&info, font.data(), 0)) {
    std::fprintf(stderr, "make_sprites: DejaVu Sans Bold not found (fonts-dejavu-core)\n");
    return false;
  }
  const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Coverage mask of the whole line.
  float width = 0.f;
  for (char ch : s) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, ch, &adv, &lsb);
    width += float(adv) * scale;
  }
  // The margin leaves room for the outline to grow, plus 2 spare pixels: a width of 8.8 gives 9 +
  // 2 = 11 on each side.
  const int pad = int(std::ceil(outlineWidth)) + 2;
  const int mw = int(std::ceil(width)) + 2 * pad, mh = int(std::ceil(pixelHeight)) + 2 * pad;
  std::vector<float> mask(size_t(mw) * size_t(mh), 0.f);
  float penX = float(pad);
  const float baseline = float(pad) + float(ascent) * scale;
  for (char ch : s) {
    int gw = 0, gh = 0, xo = 0, yo = 0;
    unsigned char* bmp = stbtt_GetCodepointBitmap(&info, scale, scale, ch, &gw, &gh, &xo, &yo);
    for (int y = 0; y < gh; ++y)
      for (int x = 0; x < gw; ++x) {
        // Glyphs land on whole pixels, but penX keeps its fraction, so rounding does not add up
        // along the line. yo counts from the baseline and is negative above it.
        const int mx = int(penX) + xo + x, my = int(baseline) + yo + y;
        if (mx < 0 || my < 0 || mx >= mw || my >= mh) continue;
        float& m = mask[size_t(my) * size_t(mw) + size_t(mx)];
        // Where neighbouring glyph boxes overlap, the larger coverage wins, so an empty corner
        // cannot erase a letter.
        m = std::max(m, float(bmp[y * gw + x]) / 255.f);
      }
    stbtt_FreeBitmap(bmp, nullptr);
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, ch, &adv, &lsb);
    penX += float(adv) * scale;
  }
  const glm::vec2 origin = centre - glm::vec2(float(mw), float(mh)) * 0.5f;
  auto maskAt = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= mw || y >= mh) return 0.f;
    return mask[size_t(y) * size_t(mw) + size_t(x)];
  };
  // The outline: the mask grown by the outline width (a disc of samples).
  const int r = int(std::ceil(outlineWidth));
  for (int y = 0; y < mh; ++y)
    for (int x = 0; x < mw; ++x) {
      float grown = 0.f;
      for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          const float d = std::sqrt(float(dx * dx + dy * dy));
          if (d > outlineWidth + 0.5f) continue;
          // The disc's rim is softened as well: with a width of 8.8, samples up to 8.3 away count
          // fully and one 9 away counts 0.3.
          const float edge = std::clamp(outlineWidth + 0.5f - d, 0.f, 1.f);
          grown = std::max(grown, maskAt(x + dx, y + dy) * edge);
        }
      blend(int(origin.x) + x, int(origin.y) + y, outline, grown);
    }
  for (int y = 0; y < mh; ++y)
    for (int x = 0; x < mw; ++x) {
      const float m = maskAt(x, y);
      if (m <= 0.f) continue;
      // paint expects canvas coordinates, so the mask position is shifted by the origin.
      const glm::vec2 p(origin.x + float(x) + 0.5f, origin.y + float(y) + 0.5f);
      blend(int(origin.x) + x, int(origin.y) + y, paint(p), m);
    }
  return true;
}

bool SpriteCanvas::writePng(const std::string& path) const {
  engine::render::Image img;
  img.width = w_;
  img.height = h_;
  img.rgba.resize(px_.size() * 4);
  for (size_t i = 0; i < px_.size(); ++i)
    for (int c = 0; c < 4; ++c)
      img.rgba[i * 4 + size_t(c)] = uint8_t(std::lround(std::clamp(px_[i][c], 0.f, 1.f) * 255.f));
  if (!engine::render::writePng(img, path)) {
    std::fprintf(stderr, "make_sprites: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

namespace sdf {
float circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

float box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius) {
  // Shrinking the box by the radius and taking it off again rounds the corners. For half (10, 6)
  // and radius 2, a point 13 right of the centre has q = (5, -4), so the result is 5 - 2 = 3.
  const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.f))) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 pa = p - a, ba = b - a;
  // h is the position along the segment of the point nearest to p; clamping it to the ends makes
  // the round caps.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.f, 1.f);
  return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign starts
// positive and flips at each crossing, so either winding works. At least one point is needed, as
// v[0] is read first.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.f, 1.f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii) {
  // Close enough for icons: the circle distance in the ellipse's stretched space.
  const glm::vec2 q = (p - c) / radii;
  // Exact on the edge but too small beyond the longer axis: with radii 46 and 16, a point 4 pixels
  // past the side gives about 1.4.
  return (glm::length(q) - 1.f) * std::min(radii.x, radii.y);
}

float unite(float a, float b) { return std::min(a, b); }
float subtract(float a, float b) { return std::max(a, -b); }
float intersect(float a, float b) { return std::max(a, b); }
}  // namespace sdf

// Colour channels run from 0 to 255, but alpha is passed on unchanged and runs from 0 to 1.
glm::vec4 rgb(int r, int g, int b, float a) {
  return {float(r) / 255.f, float(g) / 255.f, float(b) / 255.f, a};
}

SpriteCanvas::Paint vertical(glm::vec4 top, glm::vec4 bottom, float y0, float y1) {
  return [=](glm::vec2 p) {
    // Clamping holds the end colours above y0 and below y1. The divisor is at least 1, so equal
    // ends do not divide by 0.
    const float t = std::clamp((p.y - y0) / std::max(y1 - y0, 1.f), 0.f, 1.f);
    return glm::mix(top, bottom, t);
  };
}
