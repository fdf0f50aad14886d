#include "engine/render_scene/MeshRenderer.h"

#include "engine/render_scene/RenderRegistry.h"

namespace engine {

void MeshRenderer::reflect(FieldIO& io) {
  field(io, "primitive", primitive);
  field(io, "color", color);
  field(io, "texture", texture);
  field(io, "emission", emission);
  field(io, "transparent", transparent);
  field(io, "unlit", unlit);
  field(io, "tiling", tiling);
}

void MeshRenderer::awake() {
  material_.colour = color;
  material_.emission = emission;
  material_.transparent = transparent || color.a < 0.999f;
  material_.unlit = unlit;
  material_.mainTextureScale = tiling;
}

void MeshRenderer::onEnable() { RenderRegistry::of(Engine::get()).add(*this); }
void MeshRenderer::onDisable() {
  if (auto* e = Engine::current()) RenderRegistry::of(*e).remove(*this);
}

}  // namespace engine
