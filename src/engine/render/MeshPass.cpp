/*
 * Draws the solid and transparent items of a frame with instancing. init builds the shader, the
 * shared instance buffer and one GPU mesh per built-in primitive; createMesh adds further meshes
 * to the same map. In draw, the batcher turns items into a flat instance array and a list of
 * batches, the array is uploaded once, and each batch then points the instance attributes at its
 * own slice. Everything here needs a current GL context, and init must succeed first.
 */
#include "engine/render/MeshPass.h"

#include <GL/glew.h>
#include <spdlog/spdlog.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/TextureStore.h"

namespace engine::render {

namespace {

// Locations 0 to 2 advance per vertex and 3 to 14 per instance; upload and bindInstances rely on
// these numbers. vU carries U before tiling and offset, so the fill cut does not move with the
// texture transform.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iWorld0;
layout(location = 4) in vec4 iWorld1;
layout(location = 5) in vec4 iWorld2;
layout(location = 6) in vec4 iWorld3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColour;
layout(location = 11) in vec4 iEmission;
layout(location = 12) in vec4 iFlash;
layout(location = 13) in vec4 iUvTransform;
layout(location = 14) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out float vU;
flat out vec4 vColour;
flat out vec3 vEmission;
flat out vec4 vFlash;
flat out vec2 vParams;
void main() {
  mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
  vec4 wp = world * vec4(aPos, 1.0);
  vWorldPos = wp.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vec2 uv = aUv * iUvTransform.xy + iUvTransform.zw;
  vUv = vec2(uv.x, 1.0 - uv.y);  // images are stored top row first
  vU = aUv.x;
  vColour = iColour;
  vEmission = iEmission.rgb;
  vFlash = iFlash;
  vParams = iParams.xy;
  gl_Position = uViewProj * wp;
}
)";

// Params.x is the largest U that is kept, and params.y from 0.5 up skips lighting. Emission, flash
// and fog come afterwards in that order, so they affect unlit surfaces too and fog covers the
// flash. The wrapped diffuse term reaches zero at ndl = -0.4, and is about 0.29 at ndl = 0. With
// fog from 10 to 50, a point 30 away keeps half its colour; the 0.001 floor avoids dividing by
// zero when both ends are equal.
const char* kFragment = R"(#version 330 core
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in float vU;
flat in vec4 vColour;
flat in vec3 vEmission;
flat in vec4 vFlash;
flat in vec2 vParams;
uniform sampler2D uMainTex;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
uniform int uFogOn;
out vec4 fragColour;
void main() {
  if (vU > vParams.x) discard;
  vec4 base = texture(uMainTex, vUv) * vColour;
  vec3 colour = base.rgb;
  vec3 toCamera = uCameraPos - vWorldPos;
  if (vParams.y < 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = normalize(-uLightDir);
    vec3 v = normalize(toCamera);
    float ndl = dot(n, l);
    float diffuse = clamp((ndl + 0.4) / 1.4, 0.0, 1.0);        // soft, wrapped lambert
    float spec = pow(max(dot(n, normalize(l + v)), 0.0), 24.0) * 0.18 * step(0.0, ndl);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.22;
    colour = base.rgb * (uAmbient + uLightColour * diffuse) + uLightColour * spec + base.rgb * rim;
  }
  colour += vEmission;
  colour = mix(colour, vFlash.rgb, clamp(vFlash.a, 0.0, 1.0));
  if (uFogOn != 0) {
    float f = clamp((uFogRange.y - length(toCamera)) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    colour = mix(uFogColour, colour, f);
  }
  fragColour = vec4(colour, base.a);
}
)";

}  // namespace

MeshPass::MeshPass() = default;

// GL names are freed here, so the context must outlive this object.
MeshPass::~MeshPass() {
  for (auto& [k, m] : meshes_) release(m);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
}

bool MeshPass::init() {
  if (!program_.build("mesh", kVertex, kFragment)) return false;
  uViewProj_ = program_.uniform("uViewProj");
  uCameraPos_ = program_.uniform("uCameraPos");
  uLightDir_ = program_.uniform("uLightDir");
  uLightColour_ = program_.uniform("uLightColour");
  uAmbient_ = program_.uniform("uAmbient");
  uFogColour_ = program_.uniform("uFogColour");
  uFogRange_ = program_.uniform("uFogRange");
  uFogOn_ = program_.uniform("uFogOn");
  uMainTex_ = program_.uniform("uMainTex");
  // Created before the loop because upload binds this buffer.
  glGenBuffers(1, &instanceVbo_);
  // Primitives use their enum value as key, which stays below 2^32 and cannot collide with the
  // keys made by createMesh.
  for (int p = 1; p < kPrimitiveCount; ++p) {
    meshes_[static_cast<uint64_t>(p)] = upload(buildPrimitive(static_cast<Primitive>(p)));
  }
  return true;
}

// The vertex array is bound first so that it records the attribute setup and the index buffer that
// follow.
MeshPass::GpuMesh MeshPass::upload(const MeshData& data) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  // The index buffer binding belongs to the vertex array, so it must happen before the array is
  // unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  // Instance attributes read from the shared instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Divisor 1 advances these attributes once per instance. Their pointers are left to
  // bindInstances, because the offset differs for each batch.
  for (int loc = 3; loc <= 14; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  glBindVertexArray(0);
  m.indexCount = static_cast<int>(data.indices.size());
  return m;
}

void MeshPass::release(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  // Clearing the names makes a repeated release harmless, since GL ignores deletes of 0.
  m = {};
}

// Input is checked before any GL object is made, so a refused mesh leaves nothing behind and
// returns a default id.
MeshId MeshPass::createMesh(const MeshData& data) {
  if (data.vertices.empty() || data.indices.empty()) {
    spdlog::error("render: refusing an empty mesh");
    return {};
  }
  // An index past the end would make the GPU read outside the vertex buffer.
  for (uint32_t i : data.indices)
    if (i >= data.vertices.size()) {
      spdlog::error("render: mesh index {} out of range ({} vertices)", i, data.vertices.size());
      return {};
    }
  const MeshId id{nextMesh_++};
  // Bit 32 marks meshes from createMesh: id 5 becomes key 0x100000005, apart from primitive 5.
  meshes_[(uint64_t{1} << 32) | id.value] = upload(data);
  return id;
}

// Unknown ids are ignored, so destroying twice does nothing the second time. Items that still name
// the mesh are skipped in draw.
void MeshPass::destroyMesh(MeshId id) {
  auto it = meshes_.find((uint64_t{1} << 32) | id.value);
  if (it == meshes_.end()) return;
  release(it->second);
  meshes_.erase(it);
}

// Core GL 3.3 has no base-instance draw call, so the batch's start is added to every attribute
// offset instead. The mesh's vertex array and the instance buffer must both be bound, as the
// pointers are stored in the one and refer to the other.
void MeshPass::bindInstances(uint32_t first) {
  const size_t base = static_cast<size_t>(first) * sizeof(InstanceData);
  auto ptr = [&](int loc, int size, size_t offset) {
    glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(base + offset));
  };
  // A matrix attribute takes one location per column: four vec4 columns 16 bytes apart, then three
  // tightly packed vec3 columns 12 bytes apart.
  for (int c = 0; c < 4; ++c) ptr(3 + c, 4, offsetof(InstanceData, world) + c * 16);
  for (int c = 0; c < 3; ++c) ptr(7 + c, 3, offsetof(InstanceData, normal) + c * 12);
  ptr(10, 4, offsetof(InstanceData, colour));
  ptr(11, 4, offsetof(InstanceData, emission));
  ptr(12, 4, offsetof(InstanceData, flash));
  ptr(13, 4, offsetof(InstanceData, uvTransform));
  ptr(14, 4, offsetof(InstanceData, params));
}

// The counters may be null; otherwise this frame's numbers are added to them, so the caller sets
// their starting values. With no instances it returns before touching GL state.
int MeshPass::draw(const RenderFrame& frame, const glm::mat4& viewProj,
                   const TextureStore& textures, int* instances, int* triangles) {
  batcher_.build(frame.items, frame.camera.position);
  const auto& inst = batcher_.instances();
  if (inst.empty()) return 0;

  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const size_t bytes = inst.size() * sizeof(InstanceData);
  if (bytes > instanceCapacity_) {
    // Doubling leaves headroom: needing 1000 bytes reserves 2000, and later frames up to that size
    // do not grow it again.
    instanceCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
  } else {
    // Fresh storage of the same size lets the driver avoid waiting for draws that still read the
    // old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);  // orphan
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), inst.data());

  glUseProgram(program_.id());
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(uCameraPos_, 1, glm::value_ptr(frame.camera.position));
  // Normalising a zero vector would give NaN and spoil the lighting, so such a light shines
  // straight down.
  const glm::vec3 dir = glm::dot(frame.light.direction, frame.light.direction) > 0
                            ? glm::normalize(frame.light.direction)
                            : glm::vec3(0, -1, 0);
  glUniform3fv(uLightDir_, 1, glm::value_ptr(dir));
  glUniform3fv(uLightColour_, 1, glm::value_ptr(frame.light.colour));
  glUniform3fv(uAmbient_, 1, glm::value_ptr(frame.light.ambient));
  glUniform3fv(uFogColour_, 1, glm::value_ptr(frame.fog.colour));
  glUniform2f(uFogRange_, frame.fog.start, frame.fog.end);
  glUniform1i(uFogOn_, frame.fog.enabled ? 1 : 0);
  glUniform1i(uMainTex_, 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  int calls = 0;
  // Blend state is switched only when it changes between batches. This relies on blending being
  // off and depth writes on at the start, as the end of this function leaves them.
  bool blending = false;
  for (const DrawBatch& b : batcher_.batches()) {
    auto it = meshes_.find(b.meshKey);
    if (it == meshes_.end()) continue;  // destroyed or unknown mesh id
    if (b.transparent != blending) {
      blending = b.transparent;
      if (blending) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against opaque depth but do not write their own,
        // so they cannot hide one another.
        glDepthMask(GL_FALSE);
      } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
      }
    }
    // Our meshes wind clockwise as seen in the left-handed view.
    glFrontFace(b.mirrored ? GL_CCW : GL_CW);
    glBindTexture(GL_TEXTURE_2D, textures.glName(b.texture));
    glBindVertexArray(it->second.vao);
    // Binding a vertex array does not select the array buffer, and the pointer calls in
    // bindInstances capture whichever one is bound.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    bindInstances(b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instanceCount));
    ++calls;
    if (instances) *instances += static_cast<int>(b.instanceCount);
    if (triangles) *triangles += it->second.indexCount / 3 * static_cast<int>(b.instanceCount);
  }
  // Later passes get the default blend, depth-write and winding state back; with depth writes off,
  // even a depth clear would have no effect.
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  return calls;
}

}  // namespace engine::render
