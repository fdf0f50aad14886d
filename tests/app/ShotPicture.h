#pragma once
#include <stb_image.h>

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "FlowDriver.h"

// Reading back what a screenshot run of the whole game wrote: its pixels, and where an element
// of the scene lands in them.
namespace shot_picture {

constexpr int kWidth = 540, kHeight = 960;  // the window the game opens

struct Rgb {
  int r, g, b;
};
inline bool yellow(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 120; }
inline bool green(Rgb c) { return c.g > 140 && c.g > c.r + 60 && c.g > c.b + 60; }

// The picture written by a screenshot run.
struct Picture {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  explicit Picture(const std::string& file) {
    int n = 0;
    px.reset(stbi_load(file.c_str(), &w, &h, &n, 4));
  }
  Rgb at(int x, int y) const {
    const unsigned char* p = px.get() + (size_t(y) * size_t(w) + size_t(x)) * 4;
    return {p[0], p[1], p[2]};
  }
  // How many pixels of a window-space square around a point match.
  int count(glm::vec2 centre, int half, const std::function<bool(Rgb)>& is) const {
    int n = 0;
    for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
      for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x)
        if (x >= 0 && y >= 0 && x < w && y < h && is(at(x, y))) ++n;
    return n;
  }
};

// Where an element shows, offset by design pixels (x right, y down).
inline glm::vec2 at(const std::string& path, glm::vec2 designOffset = {0.f, 0.f}) {
  auto* obj = flow_driver::find(path);
  EXPECT_NE(obj, nullptr) << path;
  if (!obj) return {-100.f, -100.f};
  return flow_driver::windowPointOf(*obj) + designOffset * (float(kWidth) / 1080.f);
}

}  // namespace shot_picture
