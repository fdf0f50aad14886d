/*
 * Holds one mesh's material and exposes it through content fields, named properties and texture
 * offsets. Two property names are routed to dedicated material fields and the rest go to a
 * property table, so reads and writes must route the same way. Enabling the component puts it in
 * the registry from which frames are collected.
 */
#include "engine/render_scene/MeshRenderer.h"

#include "engine/render_scene/RenderRegistry.h"

namespace engine {

void MeshRenderer::reflect(FieldIO& io) {
  field(io, "primitive", primitive);
  field(io, "color", material_.colour);
  field(io, "texture", texture);
  field(io, "emission", material_.emission);
  field(io, "transparent", material_.transparent);
  field(io, "unlit", material_.unlit);
  field(io, "tiling", material_.mainTextureScale);
  field(io, "fillMode", material_.fillMode);
  // Runs after the colour and flag are read, so alpha 0.5 forces transparency even if the content
  // says false. Setting "_Color" later does not update the flag.
  if (io.isReading() && material_.colour.a < 0.999f) material_.transparent = true;
}

void MeshRenderer::setMaterialFloat(std::string_view property, float value) {
  material_.properties.setFloat(property, value);
}

std::optional<float> MeshRenderer::materialFloat(std::string_view property) const {
  return material_.properties.getFloat(property);
}

void MeshRenderer::setMaterialVector(std::string_view property, const glm::vec4& value) {
  // These two must not land in the property table, or materialVector would not see them.
  if (property == "_Color")
    material_.colour = value;
  else if (property == "_EmissionColor")
    material_.emission = glm::vec3(value);
  else
    material_.properties.setVector(property, value);
}

std::optional<glm::vec4> MeshRenderer::materialVector(std::string_view property) const {
  if (property == "_Color") return material_.colour;
  // Emission stores no alpha: the w given to the setter is dropped and 1 is returned here.
  if (property == "_EmissionColor") return glm::vec4(material_.emission, 1.f);
  return material_.properties.getVector(property);
}

std::optional<glm::vec2> MeshRenderer::textureOffset(int slot, std::string_view property) const {
  if (slot != 0 || property != "_MainTex") return std::nullopt;
  return material_.mainTextureOffset;
}

// Returns false and changes nothing for any other slot or property.
bool MeshRenderer::setTextureOffset(int slot, std::string_view property, const glm::vec2& offset) {
  if (slot != 0 || property != "_MainTex") return false;
  material_.mainTextureOffset = offset;
  return true;
}

void MeshRenderer::onEnable() { RenderRegistry::of(Engine::get()).add(*this); }
void MeshRenderer::onDisable() {
  if (auto* e = Engine::current()) RenderRegistry::of(*e).remove(*this);
}

}  // namespace engine
