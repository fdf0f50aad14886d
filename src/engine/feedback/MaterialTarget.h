#pragma once
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

namespace engine::feedback {

// Named material properties of whatever draws an object, for flashes. The component that
// renders an object implements it next to Component; flashes find it on their target object.
class IMaterialTarget {
 public:
  virtual ~IMaterialTarget() = default;
  virtual void setMaterialFloat(std::string_view property, float value) = 0;
  virtual std::optional<float> materialFloat(std::string_view property) const = 0;
  virtual void setMaterialVector(std::string_view property, const glm::vec4& value) = 0;
  virtual std::optional<glm::vec4> materialVector(std::string_view property) const = 0;
};

}  // namespace engine::feedback
