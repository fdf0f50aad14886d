/*
 * Connects cameras, lights and fog settings to the engine's rendering state. Cameras and lights
 * join the registry when enabled and leave when disabled, and Camera::main() picks from that list.
 * Fog instead is copied once, on awake, into settings shared by the whole engine.
 */
#include "engine/render_scene/Camera.h"

#include "engine/render_scene/RenderRegistry.h"

namespace engine {

render::CameraView Camera::view() const {
  render::CameraView v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fovDegrees = fieldOfView;
  v.nearPlane = nearClipPlane;
  v.farPlane = farClipPlane;
  v.clearColour = backgroundColor;
  return v;
}

// A point behind the camera still gets x and y but has a negative z, so callers should test z
// before using them.
glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 size) const {
  const auto v = view();
  const glm::vec4 clip = v.projectionMatrix(size.y > 0 ? size.x / size.y : 1.f) * v.viewMatrix() *
                         glm::vec4(world, 1.f);
  const float depth = glm::dot(world - v.position, v.forward());
  // In the plane of the camera w nears zero and the perspective divide would blow up.
  if (std::abs(clip.w) < 1e-6f) return {0.f, 0.f, depth};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // Flips y, as NDC points up and window pixels run down: NDC y 0.5 at height 1920 gives 480.
  return {(ndc.x * 0.5f + 0.5f) * size.x, (1.f - (ndc.y * 0.5f + 0.5f)) * size.y, depth};
}

Camera* Camera::main() {
  auto* e = Engine::current();
  if (!e) return nullptr;
  const auto& cams = RenderRegistry::of(*e).cameras();
  // The first tagged camera in registration order wins.
  for (auto* c : cams)
    if (c->gameObject().compareTag("MainCamera")) return c;
  return cams.empty() ? nullptr : cams.front();
}

void Camera::reflect(FieldIO& io) {
  field(io, "fieldOfView", fieldOfView);
  field(io, "nearClipPlane", nearClipPlane);
  field(io, "farClipPlane", farClipPlane);
  field(io, "backgroundColor", backgroundColor);
  field(io, "allowHDR", allowHDR);
}
void Camera::onEnable() { RenderRegistry::of(Engine::get()).add(*this); }
void Camera::onDisable() {
  // Does nothing when there is no current engine, as there is then no registry to leave.
  if (auto* e = Engine::current()) RenderRegistry::of(*e).remove(*this);
}

void Light::reflect(FieldIO& io) {
  field(io, "color", color);
  field(io, "intensity", intensity);
  field(io, "ambient", ambient);
}
void Light::onEnable() { RenderRegistry::of(Engine::get()).add(*this); }
void Light::onDisable() {
  if (auto* e = Engine::current()) RenderRegistry::of(*e).remove(*this);
}

void RenderSettingsComponent::reflect(FieldIO& io) {
  field(io, "fog", fog);
  field(io, "fogColor", fogColor);
  field(io, "fogStartDistance", fogStartDistance);
  field(io, "fogEndDistance", fogEndDistance);
}
RenderSettings& RenderSettings::of(Engine& e) { return e.service<RenderSettings>(); }

// Later changes to this component's fields do not reach the settings, and if several components
// wake, the last one wins.
void RenderSettingsComponent::awake() {
  auto& settings = RenderSettings::of(Engine::get());
  settings.fog = fog;
  settings.fogColor = fogColor;
  settings.fogStartDistance = fogStartDistance;
  settings.fogEndDistance = fogEndDistance;
}

}  // namespace engine
