/*
 * Turns a frame's draw items into an instance array and a list of batches that index into it.
 * build() first makes a small sort entry per drawable item, sorts the entries, then fills one
 * instance per entry and extends the last batch while the state matches. Instances therefore lie
 * in draw order, and each batch is one contiguous range. The results last until the next build(),
 * which reuses the same vectors.
 */
#include "engine/render/DrawBatcher.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

namespace engine::render {

namespace {

void fillInstance(InstanceData& d, const DrawItem& item) {
  const Material& m = item.material;
  std::memcpy(d.world, glm::value_ptr(item.world), sizeof d.world);
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
  // of (2, 1, 1) gives (0.5, 1, 1). The shader receives it unnormalised.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.world)));
  std::memcpy(d.normal, glm::value_ptr(n), sizeof d.normal);

  glm::vec4 colour = m.colour;
  glm::vec3 emission = m.emission;
  float fill = 2.f;  // beyond any U: nothing cut
  glm::vec4 flash = m.flash;
  if (!m.properties.empty()) {
    // Per-item properties refine the material: the colour multiplies and the emission adds.
    if (auto c = m.properties.getVector("_Color")) colour *= *c;
    if (auto e = m.properties.getVector("_EmissionColor")) emission += glm::vec3(*e);
    if (auto f = m.properties.getFloat("_FillAmount")) {
      // In Flash mode the amount can raise the material's own flash but not lower it.
      if (m.fillMode == FillMode::Flash)
        flash.a = std::max(flash.a, *f);
      else
        fill = *f;
    }
  }
  std::memcpy(d.colour, glm::value_ptr(colour), sizeof d.colour);
  d.emission[0] = emission.x;
  d.emission[1] = emission.y;
  d.emission[2] = emission.z;
  d.emission[3] = 0.f;
  std::memcpy(d.flash, glm::value_ptr(flash), sizeof d.flash);
  d.uvTransform[0] = m.mainTextureScale.x;
  d.uvTransform[1] = m.mainTextureScale.y;
  d.uvTransform[2] = m.mainTextureOffset.x;
  d.uvTransform[3] = m.mainTextureOffset.y;
  d.params[0] = fill;
  d.params[1] = m.unlit ? 1.f : 0.f;
  d.params[2] = d.params[3] = 0.f;
}

}  // namespace

uint64_t DrawBatcher::meshKey(const DrawItem& item) {
  // Bit 32 keeps mesh ids apart from primitives: mesh 3 becomes 4294967299, primitive 3 stays 3.
  if (item.mesh.valid()) return (uint64_t{1} << 32) | item.mesh.value;
  return static_cast<uint64_t>(item.primitive);
}

void DrawBatcher::build(const std::vector<DrawItem>& items, const glm::vec3& cameraPosition) {
  entries_.clear();
  instances_.clear();
  batches_.clear();
  skipped_ = 0;
  for (uint32_t i = 0; i < items.size(); ++i) {
    const DrawItem& it = items[i];
    const uint64_t key = meshKey(it);
    if (key == 0) {
      ++skipped_;
      continue;
    }
    const glm::vec3 pos(it.world[3]);
    // Squared distance sorts the same as true distance and needs no square root.
    const glm::vec3 d = pos - cameraPosition;
    entries_.push_back({key, it.material.mainTexture.value, it.material.transparent,
                        glm::determinant(glm::mat3(it.world)) < 0.f, glm::dot(d, d), i});
  }
  // Opaque first, grouped; then transparent, far to near (stable for ties).
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.transparent) return a.distance > b.distance;
    if (a.meshKey != b.meshKey) return a.meshKey < b.meshKey;
    if (a.texture != b.texture) return a.texture < b.texture;
    return a.mirrored < b.mirrored;
  });
  instances_.resize(entries_.size());
  for (size_t k = 0; k < entries_.size(); ++k) {
    const Entry& e = entries_[k];
    fillInstance(instances_[k], items[e.item]);
    if (!batches_.empty()) {
      DrawBatch& last = batches_.back();
      // Only neighbours merge, so transparent items in the order A, A, B, A give three batches and
      // keep their depth order.
      if (last.meshKey == e.meshKey && last.texture.value == e.texture &&
          last.transparent == e.transparent && last.mirrored == e.mirrored) {
        ++last.instanceCount;
        continue;
      }
    }
    batches_.push_back(
        {e.meshKey, TextureId{e.texture}, e.transparent, e.mirrored, static_cast<uint32_t>(k), 1});
  }
}

}  // namespace engine::render
