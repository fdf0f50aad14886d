/*
 * Checks that an image holds enough pixels, then hands them to stb_image_write as a four-channel
 * PNG.
 */
#include "engine/render/Image.h"

#include <spdlog/spdlog.h>
#include <stb_image_write.h>

namespace engine::render {

bool writePng(const Image& image, const std::string& path) {
  // The product is taken in size_t so large sizes cannot overflow int; a 2x2 image needs 16 bytes.
  if (image.empty() || image.rgba.size() < static_cast<size_t>(image.width) * image.height * 4) {
    spdlog::error("render: no image to write to '{}'", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    spdlog::error("render: cannot write PNG '{}'", path);
    return false;
  }
  return true;
}

}  // namespace engine::render
