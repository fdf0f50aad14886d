/*
 * Moves a texture offset along at a steady rate. start() finds the renderer and takes the
 * material's current offset as the starting point; update() adds speed times frame time and writes
 * the sum back. Until start() succeeds, ready_ stays false and update() does nothing, so a missing
 * renderer or slot leads to a warning and no scrolling.
 */
#include "fx/AutoScrollUV.h"

#include <spdlog/spdlog.h>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/render_scene/IRendererMaterials.h"

namespace {
constexpr const char* kMainTexture = "_MainTex";
}

void AutoScrollUV::reflect(engine::FieldIO& io) {
  engine::field(io, "targetMaterialSlot", targetMaterialSlot);
  engine::field(io, "scrollSpeed", scrollSpeed);
}

void AutoScrollUV::start() {
  ready_ = false;
  auto* materials = getComponent<engine::IRendererMaterials>();
  if (!materials) {
    spdlog::warn("AutoScrollUV on \"{}\": no renderer with materials", gameObject().name());
    return;
  }
  auto offset = materials->textureOffset(targetMaterialSlot, kMainTexture);
  if (!offset) {
    spdlog::warn("AutoScrollUV on \"{}\": the renderer has no material {} with {}",
                 gameObject().name(), targetMaterialSlot, kMainTexture);
    return;
  }
  // Held as a component reference so that update() can tell when the renderer is gone; the
  // interface pointer is cast back each frame.
  renderer_ = dynamic_cast<engine::Component*>(materials)->ref();
  offset_ = *offset;
  ready_ = true;
}

void AutoScrollUV::update() {
  if (!ready_) return;
  auto* materials = dynamic_cast<engine::IRendererMaterials*>(renderer_.get());
  if (!materials) return;  // the renderer went away
  offset_ += scrollSpeed * engine::Engine::get().time().deltaTime();
  materials->setTextureOffset(targetMaterialSlot, kMainTexture, offset_);
}
