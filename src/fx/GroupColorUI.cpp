/*
 * Pushes one colour into the listed graphics on enable and on SetColor(); writing `color` directly
 * shows only at the next Apply().
 */
#include "fx/GroupColorUI.h"

#include "engine/core/Reflect.h"

void GroupColorUI::reflect(engine::FieldIO& io) {
  engine::field(io, "graphics", graphics);
  engine::field(io, "mul", mul);
  engine::field(io, "color", color);
}

void GroupColorUI::onEnable() { Apply(); }

void GroupColorUI::SetColor(const glm::vec4& c) {
  color = c;
  Apply();
}

void GroupColorUI::Apply() {
  for (auto& ref : graphics) {
    auto* g = ref.get();
    if (!g) continue;
    if (!mul) {
      g->colour = color;
      continue;
    }
    // Stores the colour only at the first meeting, so repeated calls do not compound: 0.8 times
    // 0.5 stays 0.4 instead of dropping to 0.2.
    auto [it, first] = originals_.try_emplace(g->instanceId(), g->colour);
    g->colour = it->second * color;
  }
}
