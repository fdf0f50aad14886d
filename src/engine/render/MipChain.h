#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Image.h"

namespace engine::render {

// The smaller levels of a texture's mipmap chain (level 1 down to 1x1), made on the CPU by
// averaging 2x2 blocks. Colour is weighted by alpha, so see-through texels do not darken the
// edges of a sprite. GL's own generator costs tens of milliseconds on its first call on a
// software rasteriser; this costs microseconds for the built-in textures.
std::vector<Image> mipLevelsBelow(int width, int height, const uint8_t* rgba);

}  // namespace engine::render
