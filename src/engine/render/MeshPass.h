/*
 * Declares the owner of the mesh shader, the GPU copies of all meshes and the instance buffer they
 * share. init has to succeed before createMesh or draw, since both depend on what it creates.
 */
#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/render/DrawBatcher.h"
#include "engine/render/GlProgram.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"

namespace engine::render {

class TextureStore;

// Draws the frame's items: lit, fogged, one instanced call per batch.
class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  // Copies would delete the same GL names twice.
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  bool init();
  MeshId createMesh(const MeshData& data);
  void destroyMesh(MeshId id);

  // Returns the number of draw calls made.
  int draw(const RenderFrame& frame, const glm::mat4& viewProj, const TextureStore& textures,
           int* instances, int* triangles);

 private:
  // GL names of one uploaded mesh; zero means none.
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  GpuMesh upload(const MeshData& data);
  void release(GpuMesh& m);
  void bindInstances(uint32_t firstInstance);

  GlProgram program_;
  int uViewProj_ = -1, uCameraPos_ = -1, uLightDir_ = -1, uLightColour_ = -1, uAmbient_ = -1,
      uFogColour_ = -1, uFogRange_ = -1, uFogOn_ = -1, uMainTex_ = -1;
  std::unordered_map<uint64_t, GpuMesh> meshes_;  // by DrawBatcher::meshKey
  // Starts at 1, so the first id handed out is not 0.
  uint32_t nextMesh_ = 1;
  unsigned instanceVbo_ = 0;
  // In bytes, not instances; it only grows.
  size_t instanceCapacity_ = 0;
  DrawBatcher batcher_;
};

}  // namespace engine::render
