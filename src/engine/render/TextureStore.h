#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <unordered_map>

#include "engine/render/RenderIds.h"

namespace engine::render {

enum class BuiltinTexture { White, SoftDot, Circle };

struct TextureOptions {
  bool repeat = true;  // wrap (tiling) or clamp to the edge
  bool mipmaps = true;
  bool nearest = false;  // pixel art look
};

// GL textures by id. Pixel rows are stored top row first: UI uv (0,0) is the
// image's top-left; meshes flip V so their (0,0) is the bottom-left.
class TextureStore {
 public:
  TextureStore();
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  // Invalid id (and an error naming the file) when it cannot be read.
  TextureId load(const std::string& path, const TextureOptions& o = {});
  TextureId create(int width, int height, const uint8_t* rgba, const TextureOptions& o = {});
  void destroy(TextureId id);

  TextureId builtin(BuiltinTexture t) const;
  unsigned glName(TextureId id) const;  // the white texture for none or unknown ids
  glm::ivec2 size(TextureId id) const;

 private:
  struct Entry {
    unsigned gl = 0;
    glm::ivec2 size{0};
  };
  std::unordered_map<uint32_t, Entry> textures_;
  uint32_t next_ = 1;
  TextureId white_, softDot_, circle_;
};

}  // namespace engine::render
