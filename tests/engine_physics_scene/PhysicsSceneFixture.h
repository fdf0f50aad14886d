/*
 * Gives physics scene tests an engine with physics installed, short helpers to build objects, and
 * a log of callbacks. A test creates objects, adds colliders and bodies, calls listen on those it
 * wants to hear from, then advances time with frames. All listeners write to the fixture's one
 * log, so the order of events across objects can be compared.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics_scene/PhysicsScene.h"

namespace physics_scene_test {

using namespace engine;

inline constexpr float kFrame = 0.02f;  // one fixed step per frame

// Writes every physics callback it gets as "<object>.<event>:<other object>".
struct EventLog : Component {
  // Borrowed from the fixture by listen; while it is null, callbacks are not logged.
  std::vector<std::string>* log = nullptr;
  void note(const char* what, const Collider& other) {
    if (log) log->push_back(name() + "." + what + ":" + other.name());
  }
  void onTriggerEnter(Collider& other) override { note("triggerEnter", other); }
  void onTriggerExit(Collider& other) override { note("triggerExit", other); }
  void onCollisionEnter(const Collision& c) override {
    // Keeps a copy of the latest enter for tests that need its details; an exit leaves it as it
    // was.
    last = c;
    note("collisionEnter", *c.collider);
  }
  void onCollisionExit(const Collision& c) override { note("collisionExit", *c.collider); }
  Collision last;
};

struct PhysicsSceneTest : ::testing::Test {
  Engine engine;
  // Must stay declared after engine, because members are initialized in declaration order and
  // install needs a built engine.
  PhysicsSystem& physics = PhysicsSystem::install(engine);
  std::vector<std::string> log;

  // Looked up on each call, since loading a scene can change which one is active.
  Scene& scene() { return *engine.scenes().activeScene(); }

  GameObject& object(const std::string& name, const glm::vec3& at, Transform* parent = nullptr) {
    GameObject& g = scene().createObject(name, parent);
    g.transform().setPosition(at);
    return g;
  }
  EventLog& listen(GameObject& g) {
    auto& l = g.addComponent<EventLog>();
    l.log = &log;
    return l;
  }
  BoxCollider& box(GameObject& g, const glm::vec3& size, bool trigger = false) {
    auto& c = g.addComponent<BoxCollider>();
    // Full edge lengths, not half extents: height 1 centred at y = -0.5 has its top at 0.
    c.size = size;
    c.isTrigger = trigger;
    return c;
  }
  Rigidbody& body(GameObject& g, bool kinematic) {
    auto& rb = g.addComponent<Rigidbody>();
    rb.isKinematic = kinematic;
    return rb;
  }
  // A kinematic capsule hero standing on y = 0.
  GameObject& hero(const glm::vec3& at) {
    GameObject& h = object("Hero", at);
    body(h, true);
    auto& c = h.addComponent<CapsuleCollider>();
    c.radius = 0.4f;
    c.height = 1.8f;
    // Half the height, so the object's position is at the hero's feet.
    c.center = {0, 0.9f, 0};
    return h;
  }
  void frames(int n) {
    // At 0.02 s a frame, 50 frames make one second.
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  size_t count(const std::string& entry) const {
    return size_t(std::count(log.begin(), log.end(), entry));
  }
};

}  // namespace physics_scene_test
