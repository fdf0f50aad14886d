#pragma once
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// A camera that renders from its object's pose. The main camera is the enabled one tagged
// "MainCamera", else the first enabled camera.
class Camera : public Component {
 public:
  float fieldOfView = 60.f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  glm::vec4 backgroundColor{0.55f, 0.78f, 0.95f, 1.f};
  bool allowHDR = false;

  render::CameraView view() const;
  // Window pixels (origin top-left) of a world point; z is the distance along the view.
  glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
  static Camera* main();

  void reflect(FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
};

// A directional light for the whole scene.
class Light : public Component {
 public:
  glm::vec3 color{1.f, 0.97f, 0.9f};
  float intensity = 1.f;
  glm::vec3 ambient{0.45f, 0.48f, 0.55f};
  void reflect(FieldIO& io) override;
  void onEnable() override;
  void onDisable() override;
};

// Scene-wide render settings (fog), as a scene configures them: one set per engine.
struct RenderSettings {
  static RenderSettings& of(Engine& e);
  bool fog = false;
  glm::vec3 fogColor{0.75f, 0.85f, 0.95f};
  float fogStartDistance = 30.f;
  float fogEndDistance = 120.f;
};

// Applies its fields to RenderSettings when its scene comes up.
class RenderSettingsComponent : public Component {
 public:
  bool fog = true;
  glm::vec3 fogColor{0.75f, 0.85f, 0.95f};
  float fogStartDistance = 30.f;
  float fogEndDistance = 120.f;
  void reflect(FieldIO& io) override;
  void awake() override;
};

}  // namespace engine
