#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "messaging/GameEvent.h"

// An engine with nothing but a scene and a tap-to-play channel, for track items that move on
// their own. Time is stepped by hand in frames of `dt`.
struct LoopWorld {
  engine::Engine engine;
  engine::Engine::Scope scope{engine};  // a second world in one test runs its own engine
  std::shared_ptr<GameEvent> tap = std::make_shared<GameEvent>();
  float dt = 0.01f;

  // Creates an object with component T, lets `setup` fill its fields before it wakes, then
  // switches it on; its first frame (start) runs at the next step.
  template <class T>
  T& add(const std::string& name, const std::function<void(T&)>& setup,
         glm::vec3 position = glm::vec3(0.f)) {
    auto& o = engine.scenes().activeScene()->createObject(name);
    o.setActive(false);
    o.transform().setPosition(position);
    auto& c = o.addComponent<T>();
    setup(c);
    o.setActive(true);
    return c;
  }
  engine::GameObject& object(const std::string& name, glm::vec3 position = glm::vec3(0.f)) {
    auto& o = engine.scenes().activeScene()->createObject(name);
    o.transform().setPosition(position);
    return o;
  }

  float now() { return engine.time().time(); }
  void step() { engine.step(dt); }
  // Steps until `seconds` of game time have passed since `from`.
  void runUntil(float from, float seconds) {
    while (now() - from < seconds - 1e-4f) step();
  }
  void run(float seconds) { runUntil(now(), seconds); }
};

// Angles read back in 0..360 compared as angles.
inline float angleDiff(float a, float b) {
  float d = std::fmod(a - b, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d < -180.f) d += 360.f;
  return d;
}
