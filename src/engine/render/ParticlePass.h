#pragma once
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace engine::render {

class TextureStore;

// Camera-facing quads: alpha-blended ones back to front, then additive ones;
// one instanced call per run of the same texture and blend.
class ParticlePass {
 public:
  ParticlePass() = default;
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  bool init();
  int draw(const RenderFrame& frame, const glm::mat4& viewProj, const TextureStore& textures);

 private:
  struct Instance {
    float posSize[4];
    float colour[4];
    float rotation;
  };
  GlProgram program_;
  int uViewProj_ = -1, uRight_ = -1, uUp_ = -1, uTex_ = -1, uCameraPos_ = -1, uFogColour_ = -1,
      uFogRange_ = -1, uFogOn_ = -1, uAdditive_ = -1;
  unsigned vao_ = 0, quadVbo_ = 0, instanceVbo_ = 0;
  std::vector<uint32_t> order_;
  std::vector<Instance> instances_;
};

}  // namespace engine::render
