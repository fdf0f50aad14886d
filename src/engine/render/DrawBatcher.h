#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine::render {

// Per-instance data as the mesh shader reads it (one vertex-attribute block).
struct InstanceData {
  float world[16];
  float normal[9];  // inverse-transpose of the world 3x3
  float colour[4];
  float emission[4];     // rgb; a unused
  float flash[4];        // rgb, amount
  float uvTransform[4];  // scale.xy, offset.xy
  float params[4];       // fill amount, unlit, 0, 0
};

// Items that share a mesh and a texture and draw as one instanced call.
struct DrawBatch {
  uint64_t meshKey = 0;  // see DrawBatcher::meshKey
  TextureId texture;
  bool transparent = false;
  bool mirrored = false;  // negative scale: front faces flip
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

// Sorts a frame's items into batches: opaque ones grouped by mesh and
// texture; transparent ones back to front, merging neighbours that share a
// mesh and a texture. Items with neither a mesh nor a primitive are skipped.
class DrawBatcher {
 public:
  void build(const std::vector<DrawItem>& items, const glm::vec3& cameraPosition);

  const std::vector<InstanceData>& instances() const { return instances_; }
  const std::vector<DrawBatch>& batches() const { return batches_; }
  int skipped() const { return skipped_; }

  // Primitives are keys 1..6; meshes are (1 << 32) | id.
  static uint64_t meshKey(const DrawItem& item);

 private:
  struct Entry {
    uint64_t meshKey;
    uint32_t texture;
    bool transparent, mirrored;
    float distance;
    uint32_t item;
  };
  std::vector<Entry> entries_;
  std::vector<InstanceData> instances_;
  std::vector<DrawBatch> batches_;
  int skipped_ = 0;
};

}  // namespace engine::render
