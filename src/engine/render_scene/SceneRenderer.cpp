#include "engine/render_scene/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render_scene/Camera.h"
#include "engine/render_scene/MeshRenderer.h"
#include "engine/render_scene/RenderRegistry.h"

namespace engine {

void SceneRenderer::collect(Engine& e, render::RenderFrame& frame) {
  auto& reg = RenderRegistry::of(e);
  frame.items.clear();
  frame.particles.clear();
  if (auto* cam = Camera::main()) frame.camera = cam->view();
  if (!reg.lights().empty()) {
    const Light* l = reg.lights().front();
    frame.light.direction = l->transform().forward();
    frame.light.colour = l->color * l->intensity;
    frame.light.ambient = l->ambient;
  }
  frame.fog.enabled = RenderSettings::fog;
  frame.fog.colour = RenderSettings::fogColor;
  frame.fog.start = RenderSettings::fogStartDistance;
  frame.fog.end = RenderSettings::fogEndDistance;
  frame.items.reserve(reg.renderers().size());
  for (auto* r : reg.renderers()) {
    if (!r->isActiveAndEnabled() || r->primitive == render::Primitive::None) continue;
    if (!r->textureResolved() && !r->texture.empty() && loadTexture)
      r->setTextureId(loadTexture(r->texture));
    render::DrawItem item;
    item.primitive = r->primitive;
    item.world = r->transform().localToWorldMatrix();
    item.material = r->material();
    frame.items.push_back(std::move(item));
  }
  lastItems_ = frame.items.size();
  for (auto& p : producers) p(frame);
}

void registerRenderSceneTypes(TypeRegistry& t) {
  t.component<MeshRenderer>("MeshRenderer");
  t.component<Camera>("Camera");
  t.component<Light>("Light");
  t.component<RenderSettingsComponent>("RenderSettings");
}

}  // namespace engine
