#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Primitive.h"

template <>
struct engine::EnumNames<engine::render::Primitive> {
  static constexpr std::string_view names[] = {"None", "Box", "Sphere", "Cylinder", "Capsule", "Plane", "Wedge"};
};

namespace engine {

// Draws one built-in mesh with a material at the object's transform.
class MeshRenderer : public Component {
 public:
  render::Primitive primitive = render::Primitive::Box;
  // Content-facing material fields; game code edits material() directly.
  glm::vec4 color{1.f};
  std::string texture;  // a file under content/textures, or empty
  glm::vec3 emission{0.f};
  bool transparent = false;
  bool unlit = false;
  glm::vec2 tiling{1.f};

  render::Material& material() { return material_; }
  const render::Material& material() const { return material_; }
  // The texture the renderer loaded for `texture` (set by the scene renderer).
  void setTextureId(render::TextureId id) { material_.mainTexture = id; textureResolved_ = true; }
  bool textureResolved() const { return textureResolved_; }

  void reflect(FieldIO& io) override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  render::Material material_;
  bool textureResolved_ = false;
};

}  // namespace engine
