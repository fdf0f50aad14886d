#pragma once
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

// One colour for a group of UI graphics: set as is, or (mul) multiplied into each graphic's
// own colour as it was when the group first met it.
class GroupColorUI : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Graphic>> graphics;
  bool mul = false;
  glm::vec4 color{1.f};

  glm::vec4 Color() const { return color; }
  void SetColor(const glm::vec4& c);

  void reflect(engine::FieldIO& io) override;
  void onEnable() override;
  // Applies `color` to every graphic of the group.
  void Apply();

 private:
  std::unordered_map<int, glm::vec4> originals_;  // by graphic instance id
};
