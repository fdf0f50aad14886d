/*
 * Decides which camera, if any, may cull meshes. The reference to it may go stale, so it is
 * resolved and checked on every query.
 */
#include "engine/render_scene/VisibilityOptimizer.h"

#include "engine/render_scene/Camera.h"
#include "engine/render_scene/RenderRegistry.h"

namespace engine {

void VisibilityOptimizer::setCamera(Camera* camera) {
  camera_ = camera ? camera->ref<Camera>() : Ref<Camera>();
}

Camera* VisibilityOptimizer::camera() const { return camera_.get(); }

// Ending the load does not bring the old camera back; culling resumes only once loading is false
// and setCamera has supplied a new one.
void VisibilityOptimizer::setLevelLoading(bool loading) {
  loading_ = loading;
  if (loading) camera_ = {};
}

Camera* VisibilityOptimizer::cullingCamera() const {
  if (loading_) return nullptr;
  auto* c = camera_.get();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

void VisibilityOptimizer::reflect(FieldIO& io) { field(io, "camera", camera_); }

void VisibilityOptimizer::onEnable() { RenderRegistry::of(Engine::get()).add(*this); }
void VisibilityOptimizer::onDisable() {
  if (auto* e = Engine::current()) RenderRegistry::of(*e).remove(*this);
}

}  // namespace engine
