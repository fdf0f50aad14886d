#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Primitive.h"
#include "engine/render/RenderIds.h"
#include "engine/render/UiDrawList.h"

namespace engine::render {

// World convention (as the scene's): left-handed, +X right, +Y up, +Z
// forward. A camera looks along its local +Z with its local +Y up.
struct CameraView {
  glm::vec3 position{0.f, 0.f, -10.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  float fovDegrees = 60.f;  // vertical
  float nearPlane = 0.3f;
  float farPlane = 1000.f;
  glm::vec4 clearColour{0.55f, 0.78f, 0.95f, 1.f};

  glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation * glm::vec3(1, 0, 0); }
  // Rotation looking from `eye` at `target`.
  static glm::quat lookRotation(const glm::vec3& eye, const glm::vec3& target,
                                const glm::vec3& up = {0, 1, 0});
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
};

struct DirectionalLight {
  glm::vec3 direction{0.3f, -1.f, 0.5f};  // the way the light travels (its forward)
  glm::vec3 colour{1.f, 0.97f, 0.9f};
  glm::vec3 ambient{0.45f, 0.48f, 0.55f};
};

// Linear fog by distance from the camera.
struct Fog {
  bool enabled = false;
  glm::vec3 colour{0.75f, 0.85f, 0.95f};
  float start = 30.f;
  float end = 120.f;
};

struct DrawItem {
  Primitive primitive = Primitive::Box;  // used when `mesh` is none
  MeshId mesh;
  glm::mat4 world{1.f};
  Material material;
};

struct ParticleQuad {
  glm::vec3 position{0.f};
  float size = 1.f;  // world units, edge length
  glm::vec4 colour{1.f};
  float rotation = 0.f;   // radians, around the view axis
  bool additive = false;  // else alpha blended
  TextureId texture;      // none: the built-in soft dot
};

struct RenderFrame {
  CameraView camera;
  DirectionalLight light;
  Fog fog;
  std::vector<DrawItem> items;
  std::vector<ParticleQuad> particles;
  UiDrawList ui;
};

}  // namespace engine::render
