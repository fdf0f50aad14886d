#pragma once
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace engine {

// Named float and vector properties of the material of whatever draws an object ("_FillAmount",
// "_Color", ...). The drawing component implements it next to Component; tweens, flashes and
// effects find it on the object.
class IMaterialProperties {
 public:
  virtual ~IMaterialProperties() = default;
  virtual void setMaterialFloat(std::string_view property, float value) = 0;
  virtual std::optional<float> materialFloat(std::string_view property) const = 0;
  virtual void setMaterialVector(std::string_view property, const glm::vec4& value) = 0;
  virtual std::optional<glm::vec4> materialVector(std::string_view property) const = 0;
};

}  // namespace engine
