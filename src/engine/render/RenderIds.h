#pragma once
#include <cstdint>

namespace engine::render {

// Handles to GPU resources owned by the Renderer. Value 0 means none.
struct MeshId {
  uint32_t value = 0;
  bool valid() const { return value != 0; }
  bool operator==(const MeshId&) const = default;
};

struct TextureId {
  uint32_t value = 0;
  bool valid() const { return value != 0; }
  bool operator==(const TextureId&) const = default;
};

}  // namespace engine::render
