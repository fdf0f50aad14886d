#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render_scene/Camera.h"

// A scene with a main camera carrying a brain, and helpers to add virtual cameras and targets.
struct CameraWorld {
  engine::Engine engine;
  engine::Scene& scene = *engine.scenes().activeScene();
  engine::GameObject& main = scene.createObject("Main Camera");
  engine::Camera& camera = main.addComponent<engine::Camera>();
  engine::camera::CameraBrain& brain = main.addComponent<engine::camera::CameraBrain>();

  CameraWorld() {
    main.setTag("MainCamera");
    main.transform().setPosition({0.f, 100.f, 0.f});  // far from every virtual camera
  }

  // A camera that stays where it is placed, looking along +Z.
  engine::camera::VirtualCamera& fixedCamera(const std::string& name, glm::vec3 at,
                                             int priority = 10, float fov = 60.f) {
    auto& o = scene.createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<engine::camera::VirtualCamera>();
    c.body = engine::camera::CameraBody::DoNothing;
    c.aim = engine::camera::CameraAim::DoNothing;
    c.priority = priority;
    c.lens.fieldOfView = fov;
    return c;
  }
  engine::GameObject& target(const std::string& name, glm::vec3 at) {
    auto& o = scene.createObject(name);
    o.transform().setPosition(at);
    return o;
  }

  void step(float dt = 1.f / 60.f) { engine.step(dt); }
  void run(float seconds, float dt = 1.f / 60.f) {
    const int frames = int(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) engine.step(dt);
  }
  glm::vec3 cameraPosition() const { return main.transform().position(); }
};
