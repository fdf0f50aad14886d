#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MaterialProperties.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Primitive.h"
#include "engine/render_scene/IRendererMaterials.h"

template <>
struct engine::EnumNames<engine::render::Primitive> {
  static constexpr std::string_view names[] = {"None",    "Box",   "Sphere", "Cylinder",
                                               "Capsule", "Plane", "Wedge"};
};
template <>
struct engine::EnumNames<engine::render::FillMode> {
  static constexpr std::string_view names[] = {"Cut", "Flash"};
};

namespace engine {

// Draws one built-in mesh with a material at the object's transform.
class MeshRenderer : public Component, public IRendererMaterials, public IMaterialProperties {
 public:
  render::Primitive primitive = render::Primitive::Box;
  std::string texture;  // an image file under content/, or empty

  render::Material& material() { return material_; }
  const render::Material& material() const { return material_; }
  // The texture the renderer loaded for `texture` (set by the scene renderer).
  void setTextureId(render::TextureId id) {
    material_.mainTexture = id;
    textureResolved_ = true;
  }
  bool textureResolved() const { return textureResolved_; }
  // Puts another image on the material; the scene renderer loads it when it next draws.
  void setTexture(std::string path) {
    texture = std::move(path);
    material_.mainTexture = {};
    textureResolved_ = false;
  }

  // "_Color" and "_EmissionColor" are the material's colour and emission; other names are kept
  // as named properties ("_FillAmount" is drawn by the renderer).
  void setMaterialFloat(std::string_view property, float value) override;
  std::optional<float> materialFloat(std::string_view property) const override;
  void setMaterialVector(std::string_view property, const glm::vec4& value) override;
  std::optional<glm::vec4> materialVector(std::string_view property) const override;

  // One material, slot 0; "_MainTex" is its main texture.
  int materialCount() const override { return 1; }
  std::optional<glm::vec2> textureOffset(int slot, std::string_view property) const override;
  bool setTextureOffset(int slot, std::string_view property, const glm::vec2& offset) override;

  // Content reads the material directly: "color", "emission", "transparent", "unlit", "tiling",
  // "fillMode" (what "_FillAmount" draws: "Cut" or "Flash").
  void reflect(FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;

 private:
  render::Material material_;
  bool textureResolved_ = false;
};

}  // namespace engine
