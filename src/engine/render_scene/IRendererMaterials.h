#pragma once
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>

namespace engine {

// The material slots of whatever draws an object, for effects that scroll texture offsets.
// The component that renders an object implements it next to Component; effects find it on
// their object with getComponent<IRendererMaterials>().
class IRendererMaterials {
 public:
  virtual ~IRendererMaterials() = default;
  virtual int materialCount() const = 0;
  // The offset of a texture property (e.g. "_MainTex") of the material in a slot; none when
  // there is no such slot or property.
  virtual std::optional<glm::vec2> textureOffset(int slot, std::string_view property) const = 0;
  // False when there is no such slot or property.
  virtual bool setTextureOffset(int slot, std::string_view property, const glm::vec2& offset) = 0;
};

}  // namespace engine
