#pragma once
#include "engine/ui/Graphic.h"

namespace engine {
class ParticleSystem;
}

// Draws the particles of the particle system on its object as images of the UI, in the
// element's own space: a particle at local (x, y) lands where the element's frame maps that
// point, and a particle of size s is s times the element's scale wide (an effect scaled by 100
// draws a particle of size 0.8 as 80 design pixels). The system should be marked drawnOnUi so
// the 3D pass leaves it out. Each particle shows the system's texture (a sprite) tinted by the
// graphic's colour and its own; particles catch no pointers.
//   {"type": "UiParticles"}
class UiParticles : public engine::ui::Graphic {
 public:
  UiParticles() { raycastTarget = false; }
  void appendTo(engine::ui::DrawList& out, const engine::ui::DrawState& state) const override;
  bool hitsLocal(glm::vec2, const engine::ui::Rect&) const override { return false; }
};
