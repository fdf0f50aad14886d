/*
 * Builds a frame from the registry's lists in one pass. Camera, light and fog are set first, then
 * each renderer gets its texture resolved, is tested against the culling view and becomes a draw
 * item. Producers run last and see the finished mesh list.
 */
#include "engine/render_scene/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <optional>

#include "engine/render/Frustum.h"
#include "engine/render_scene/Camera.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/render_scene/RenderRegistry.h"
#include "engine/render_scene/VisibilityOptimizer.h"

namespace engine {

// Whatever the loader returns is cached, so a path is not tried again even if its load failed.
// Call it only with loadTexture set.
render::TextureId SceneRenderer::texture(const std::string& path) {
  auto it = textures_.find(path);
  if (it == textures_.end()) it = textures_.emplace(path, loadTexture(path)).first;
  return it->second;
}

void SceneRenderer::collect(Engine& e, render::RenderFrame& frame) {
  auto& reg = RenderRegistry::of(e);
  frame.items.clear();
  frame.particles.clear();
  // With no camera, the frame keeps the camera it came in with; the same holds for the light.
  if (auto* cam = Camera::main()) frame.camera = cam->view();
  if (!reg.lights().empty()) {
    const Light* l = reg.lights().front();
    frame.light.direction = l->transform().forward();
    frame.light.colour = l->color * l->intensity;
    frame.light.ambient = l->ambient;
  }
  const auto& settings = RenderSettings::of(e);
  frame.fog.enabled = settings.fog;
  frame.fog.colour = settings.fogColor;
  frame.fog.start = settings.fogStartDistance;
  frame.fog.end = settings.fogEndDistance;
  std::optional<render::Frustum> view;
  if (auto* opt = reg.visibilityOptimizer()) {
    if (auto* cam = opt->cullingCamera()) {
      const auto v = cam->view();
      // With the aspect unknown, 1 stands in for the projection and the flag keeps the side planes
      // from culling.
      view = render::Frustum::fromViewProjection(
          v.projectionMatrix(aspect > 0.f ? aspect : 1.f) * v.viewMatrix(), aspect > 0.f);
    }
  }
  lastCulled_ = 0;
  frame.items.reserve(reg.renderers().size());
  for (auto* r : reg.renderers()) {
    // Skipped renderers do not load their texture and are not counted as culled.
    if (!r->isActiveAndEnabled() || r->primitive == render::Primitive::None) continue;
    // Textures load the first time a renderer is met, seen or not, so that nothing is decoded
    // later when it comes into view.
    if (!r->textureResolved() && !r->texture.empty() && loadTexture)
      r->setTextureId(texture(r->texture));
    const glm::mat4 world = r->transform().localToWorldMatrix();
    // The bounds are moved to world space to match the frustum, which is built from projection
    // times view.
    if (view && !view->intersects(render::primitiveBounds(r->primitive).transformed(world))) {
      ++lastCulled_;
      continue;
    }
    render::DrawItem item;
    item.primitive = r->primitive;
    item.world = world;
    item.material = r->material();
    frame.items.push_back(std::move(item));
  }
  // Taken before the producers run, so items they add are not counted.
  lastItems_ = frame.items.size();
  for (auto& p : producers) p(frame);
}

}  // namespace engine
