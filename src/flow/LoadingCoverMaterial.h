#pragma once
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MaterialProperties.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

// What the loading cover draws, driven like a material by its named properties:
//   "_Scale"  how far the cover is open: the side of a square hole in the middle, as a fraction
//             of the cover's longer side (0 closed; at 1 the hole has passed every edge);
//   "_Tiling" (1, height / width of the cover, 0, 0), which keeps the hole square on screen.
// Four bars (children set in content) cover everything around the hole; the caption shows
// while the cover is all but closed.
class LoadingCoverMaterial : public engine::Component, public engine::IMaterialProperties {
 public:
  engine::Ref<engine::ui::RectTransform> top, bottom, left, right;
  engine::Ref<engine::GameObject> caption;
  float captionMaxScale = 0.2f;

  void reflect(engine::FieldIO& io) override;
  void awake() override;

  void setMaterialFloat(std::string_view property, float value) override;
  std::optional<float> materialFloat(std::string_view property) const override;
  void setMaterialVector(std::string_view property, const glm::vec4& value) override;
  std::optional<glm::vec4> materialVector(std::string_view property) const override;

  // The part of the cover (0..1 across and up) left open.
  struct Hole {
    float minX, minY, maxX, maxY;
  };
  Hole hole() const;

 private:
  void layout();
  float scale_ = 0.f;
  glm::vec4 tiling_{1.f, 1.f, 0.f, 0.f};
};
