#pragma once
#include <cstdint>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine::render {

// RGBA8 pixels, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  glm::u8vec4 at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
  }
};

// False (and an error naming the file) when it cannot be written.
bool writePng(const Image& image, const std::string& path);

}  // namespace engine::render
