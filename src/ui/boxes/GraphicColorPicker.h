#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Runner::Core::UI {

// Recolours a set of graphics from a palette by index; an index past the palette is ignored.
class GraphicColorPicker : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Graphic>> targetGraphic;
  std::vector<glm::vec4> colors;

  void reflect(engine::FieldIO& io) override {
    engine::field(io, "targetGraphic", targetGraphic);
    engine::field(io, "colors", colors);
  }
  void setColorIndex(int index) {
    if (index < 0 || size_t(index) >= colors.size()) return;
    for (auto& g : targetGraphic)
      if (auto* graphic = g.get()) graphic->colour = colors[size_t(index)];
  }
};

}  // namespace Runner::Core::UI
