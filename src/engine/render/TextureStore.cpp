/*
 * Keeps GL textures behind numeric ids, with three built-in ones made first. Files are decoded to
 * RGBA and pass through the same create() as raw pixels, which uploads them and records the GL
 * name and size. Lookups with an unknown id fall back to the white texture, so that entry has to
 * live as long as the store. Construction, creation and destruction all need a current GL context.
 */
#include "engine/render/TextureStore.h"

#include <GL/glew.h>
#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/render/MipChain.h"

namespace engine::render {

namespace {

// A white disc whose alpha falls off from `edgeStart` (0..1 of the radius).
std::vector<uint8_t> disc(int n, float edgeStart) {
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 255);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Maps pixel centres to -1..1: for n = 64, x = 0 gives about -0.984.
      const float dx = (x + 0.5f) / n * 2.f - 1.f, dy = (y + 0.5f) / n * 2.f - 1.f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // With edgeStart 0.96, a radius of 0.98 is halfway down the ramp and gives 0.5, which
      // smooths the circle's rim.
      float a = r >= 1.f ? 0.f : (r <= edgeStart ? 1.f : 1.f - (r - edgeStart) / (1.f - edgeStart));
      if (edgeStart < 0.5f) a = a * a;  // softer falloff for the particle dot
      px[(static_cast<size_t>(y) * n + x) * 4 + 3] =
          static_cast<uint8_t>(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
    }
  return px;
}

}  // namespace

TextureStore::TextureStore() {
  const uint8_t white[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                255, 255, 255, 255, 255, 255, 255, 255};
  white_ = create(2, 2, white, {true, false, true});
  softDot_ = create(64, 64, disc(64, 0.f).data(), {false, true, false});
  circle_ = create(128, 128, disc(128, 0.96f).data(), {false, true, false});
}

TextureStore::~TextureStore() {
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.gl);
}

TextureId TextureStore::load(const std::string& path, const TextureOptions& o) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    spdlog::error("render: texture file '{}' not found", path);
    return {};
  }
  int w = 0, h = 0, comp = 0;
  // This stb_image setting is global, so it is set before each load to keep the top row first.
  stbi_set_flip_vertically_on_load(0);
  // Asks for four channels whatever the file holds, matching the RGBA upload; comp receives the
  // file's own count.
  uint8_t* data = stbi_load(path.c_str(), &w, &h, &comp, 4);
  if (!data) {
    spdlog::error("render: cannot read texture '{}': {}", path, stbi_failure_reason());
    return {};
  }
  TextureId id = create(w, h, data, o);
  stbi_image_free(data);
  return id;
}

TextureId TextureStore::create(int width, int height, const uint8_t* rgba,
                               const TextureOptions& o) {
  if (width <= 0 || height <= 0 || !rgba) {
    spdlog::error("render: cannot create a {}x{} texture", width, height);
    return {};
  }
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // The rows are tightly packed, and the alignment is global GL state that other code may have
  // changed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const GLint wrap = o.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (o.mipmaps) {
    const auto levels = mipLevelsBelow(width, height, rgba);
    for (size_t i = 0; i < levels.size(); ++i)
      glTexImage2D(GL_TEXTURE_2D, GLint(i + 1), GL_RGBA8, levels[i].width, levels[i].height, 0,
                   GL_RGBA, GL_UNSIGNED_BYTE, levels[i].rgba.data());
    // GL expects levels up to this limit; without it, a chain that stops early would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, GLint(levels.size()));
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  }
  const GLint mag = o.nearest ? GL_NEAREST : GL_LINEAR;
  // The nearest option wins over mipmaps: minification then reads level 0 alone.
  const GLint min = o.nearest ? GL_NEAREST : (o.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Ids count upwards and are not reused short of wrap-around, so a stale handle finds no entry
  // instead of someone else's texture.
  const TextureId id{next_++};
  textures_[id.value] = {tex, {width, height}};
  return id;
}

void TextureStore::destroy(TextureId id) {
  // The built-in textures are shared, and glName() dereferences the white entry without checking
  // that it exists.
  if (id == white_ || id == softDot_ || id == circle_) return;
  auto it = textures_.find(id.value);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &it->second.gl);
  textures_.erase(it);
}

TextureId TextureStore::builtin(BuiltinTexture t) const {
  switch (t) {
    case BuiltinTexture::White:
      return white_;
    case BuiltinTexture::SoftDot:
      return softDot_;
    case BuiltinTexture::Circle:
      return circle_;
  }
  return white_;
}

unsigned TextureStore::glName(TextureId id) const {
  auto it = textures_.find(id.value);
  if (it == textures_.end()) it = textures_.find(white_.value);
  return it->second.gl;
}

// An unknown id gives 0 x 0 here, although glName() would still supply the white texture.
glm::ivec2 TextureStore::size(TextureId id) const {
  auto it = textures_.find(id.value);
  return it == textures_.end() ? glm::ivec2(0) : it->second.size;
}

}  // namespace engine::render
