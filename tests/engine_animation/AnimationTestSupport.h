/*
 * Shared base for the animation tests: helpers that build clips and curves in code, a component
 * that records animation events, and a fixture that owns an engine and a controller. A test first
 * fills the controller with states, then calls build() to create the hero object, then advances
 * time with steps().
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace animtest {

using namespace engine;
using namespace engine::animation;

// Records every event it is offered, with the game time it arrived at.
struct EventRecorder : Component, AnimationEventHandlers {
  struct Seen {
    std::string name;
    AnimationEventArg arg;
    float at;
  };
  std::vector<Seen> seen;
  bool handleAll = true;
  bool onAnimationEvent(std::string_view name, const AnimationEventArg& arg) override {
    // Handlers registered with on() go first, and what they take is not added to seen. The return
    // value says whether the event was taken, so with handleAll off it is left for another
    // receiver.
    if (AnimationEventHandlers::onAnimationEvent(name, arg)) return true;
    if (!handleAll) return false;
    seen.push_back({std::string(name), arg, float(Engine::get().time().time())});
    return true;
  }
  int count(std::string_view name) const {
    int n = 0;
    for (auto& s : seen) n += s.name == name;
    return n;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& s : seen) out.push_back(s.name);
    return out;
  }
};

// The clip comes back unprepared, so a test can still add curves or events to it.
inline std::shared_ptr<AnimationClip> clip(float length, bool loop,
                                           std::vector<std::pair<float, std::string>> events = {}) {
  auto c = std::make_shared<AnimationClip>();
  c->length = length;
  c->loop = loop;
  for (auto& [t, f] : events) c->events.push_back({t, f, {}});
  return c;
}

// A curve with constant or linear keys: {time, value}.
inline void addCurve(AnimationClip& c, std::string path, CurveProperty p,
                     std::vector<std::pair<float, glm::vec3>> keys,
                     CurveInterpolation interp = CurveInterpolation::Linear) {
  // Rotation values are Euler angles in degrees. Tangents are left unset; a test that wants its
  // own sets them on the keys before preparing the clip.
  TransformCurve tc;
  tc.path = std::move(path);
  tc.property = p;
  tc.interpolation = interp;
  for (auto& [t, v] : keys) {
    CurveKey k;
    k.time = t;
    k.value = v;
    tc.keys.push_back(k);
  }
  c.curves.push_back(std::move(tc));
}

// The raw pointers are null until the object is built, and the scene owns what they point to.
struct AnimatorFixture : ::testing::Test {
  Engine engine;
  GameObject* hero = nullptr;
  Animator* animator = nullptr;
  EventRecorder* recorder = nullptr;
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();

  // Lets tests take single steps of several seconds, such as 5 s, without the delta being clamped.
  AnimatorFixture() { engine.time().setMaximumDeltaTime(10.f); }
  // Builds the object (with an "Arm" child) once the controller is filled in.
  void build() {
    // Each problem the controller reports becomes a test failure, but the build goes on.
    for (auto& s : controller->prepare()) ADD_FAILURE() << s;
    hero = &engine.scenes().activeScene()->createObject("Hero");
    engine.scenes().activeScene()->createObject("Arm", &hero->transform());
    recorder = &hero->addComponent<EventRecorder>();
    animator = &hero->addComponent<Animator>();
    animator->controller = controller;
  }
  Transform& arm() { return *hero->transform().find("Arm"); }
  void steps(int n, float dt) {
    for (int i = 0; i < n; ++i) engine.step(dt);
  }
};

}  // namespace animtest
