/*
 * Draws particles as camera-facing quads, instanced in runs that share blend mode and texture.
 * Each frame, draw sorts indices into the particle list, copies the quads into an instance array
 * in that order, uploads it once and issues one call per run. Blended particles come before
 * additive ones. It tests against the depth already in the buffer, so solid geometry has to be
 * drawn first to hide particles. init must succeed before draw.
 */
#include "engine/render/ParticlePass.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/TextureStore.h"

namespace engine::render {

namespace {

// The corner is rotated and scaled in the camera's right/up plane, so the quad faces the viewer.
// Corners lie at 0.5 from the centre, making size the full edge length: size 2 puts a corner 1
// right and 1 up. V is flipped so the upper edge reads the image's top row.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColour;
layout(location = 3) in float iRotation;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUv;
out vec4 vColour;
out vec3 vWorldPos;
void main() {
  float c = cos(iRotation), s = sin(iRotation);
  vec2 r = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * iPosSize.w;
  vec3 p = iPosSize.xyz + uRight * r.x + uUp * r.y;
  vWorldPos = p;
  vUv = vec2(aCorner.x + 0.5, 0.5 - aCorner.y);
  vColour = iColour;
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Fog fades an additive particle through its alpha, because mixing in the fog colour would add
// that light to the scene. Blended particles mix towards the fog colour as meshes do.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec3 vWorldPos;
uniform sampler2D uTex;
uniform vec3 uCameraPos;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform int uFogOn;
uniform int uAdditive;
out vec4 fragColour;
void main() {
  vec4 c = texture(uTex, vUv) * vColour;
  if (uFogOn != 0) {
    float f = clamp((uFogRange.y - length(uCameraPos - vWorldPos)) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    if (uAdditive != 0) c.a *= f; else c.rgb = mix(uFogColour, c.rgb, f);
  }
  fragColour = c;
}
)";

}  // namespace

// The names are still zero if init failed or never ran.
ParticlePass::~ParticlePass() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (quadVbo_) glDeleteBuffers(1, &quadVbo_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

bool ParticlePass::init() {
  // Failure returns before any buffer is created.
  if (!program_.build("particles", kVertex, kFragment)) return false;
  uViewProj_ = program_.uniform("uViewProj");
  uRight_ = program_.uniform("uRight");
  uUp_ = program_.uniform("uUp");
  uTex_ = program_.uniform("uTex");
  uCameraPos_ = program_.uniform("uCameraPos");
  uFogColour_ = program_.uniform("uFogColour");
  uFogRange_ = program_.uniform("uFogRange");
  uFogOn_ = program_.uniform("uFogOn");
  uAdditive_ = program_.uniform("uAdditive");

  // Two triangles, six corners, drawn without an index buffer.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f,  0.5f,
                           -0.5f, -0.5f, 0.5f, 0.5f,  -0.5f, 0.5f};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &quadVbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Only the per-instance stepping is fixed here; draw sets the pointers for each run.
  for (int loc = 1; loc <= 3; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  return true;
}

int ParticlePass::draw(const RenderFrame& frame, const glm::mat4& viewProj,
                       const TextureStore& textures) {
  const auto& ps = frame.particles;
  if (ps.empty()) return 0;
  // Indices are sorted instead of quads, which leaves the frame's list untouched.
  order_.resize(ps.size());
  for (uint32_t i = 0; i < ps.size(); ++i) order_[i] = i;
  const glm::vec3 cam = frame.camera.position;
  // Squared distance orders the same way as distance and saves a square root.
  auto dist2 = [&](uint32_t i) {
    const glm::vec3 d = ps[i].position - cam;
    return glm::dot(d, d);
  };
  // Blended quads go far to near, since each one covers what lies behind it. Addition gives the
  // same sum in either order, so additive quads are grouped by texture to save calls. The stable
  // sort keeps equal entries in list order, so they do not swap between frames.
  std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
    if (ps[a].additive != ps[b].additive) return !ps[a].additive;
    if (!ps[a].additive) return dist2(a) > dist2(b);
    return ps[a].texture.value < ps[b].texture.value;
  });
  instances_.resize(ps.size());
  // Filling in sorted order makes every run a contiguous slice of the buffer.
  for (size_t k = 0; k < order_.size(); ++k) {
    const ParticleQuad& q = ps[order_[k]];
    instances_[k] = {{q.position.x, q.position.y, q.position.z, q.size},
                     {q.colour.r, q.colour.g, q.colour.b, q.colour.a},
                     q.rotation};
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);

  glUseProgram(program_.id());
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(uRight_, 1, glm::value_ptr(frame.camera.right()));
  glUniform3fv(uUp_, 1, glm::value_ptr(frame.camera.up()));
  glUniform3fv(uCameraPos_, 1, glm::value_ptr(cam));
  glUniform3fv(uFogColour_, 1, glm::value_ptr(frame.fog.colour));
  glUniform2f(uFogRange_, frame.fog.start, frame.fog.end);
  glUniform1i(uFogOn_, frame.fog.enabled ? 1 : 0);
  glUniform1i(uTex_, 0);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  // Particles are hidden by nearer geometry but write no depth, so overlapping quads all
  // contribute.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(vao_);

  // Stands in for particles without a valid texture.
  const TextureId dot = textures.builtin(BuiltinTexture::SoftDot);
  int calls = 0;
  size_t k = 0;
  while (k < order_.size()) {
    const ParticleQuad& first = ps[order_[k]];
    // The run extends only over direct neighbours, so depth order survives. Blended textures A, A,
    // B, A give three calls, not two.
    size_t end = k + 1;
    while (end < order_.size() && ps[order_[end]].additive == first.additive &&
           ps[order_[end]].texture == first.texture)
      ++end;
    // Additive mode adds colour times alpha and leaves the background at full strength.
    if (first.additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(uAdditive_, first.additive ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textures.glName(first.texture.valid() ? first.texture : dot));
    // Attribute offsets start at the run's first instance: a run at k = 3 skips three whole
    // instances. The instance buffer is still bound from the upload above.
    const size_t base = k * sizeof(Instance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, posSize)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, colour)));
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, rotation)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(end - k));
    ++calls;
    k = end;
  }
  glBindVertexArray(0);
  // Depth writes and blending return to the state MeshPass::draw expects at its start.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  return calls;
}

}  // namespace engine::render
