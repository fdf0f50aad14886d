#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/scene/PropertyAnimations.h"
#include "engine/tween/scene/TweenSystem.h"
#include "ui/framework/TweenAsset.h"
#include "ui/framework/TweenBehavior.h"
#include "ui/framework/UIElement.h"

namespace uiframework {

// Frames of an exact binary length: n frames are exactly n * kDt seconds of the clock.
inline constexpr float kDt = 1.f / 64.f;

// An engine with its tween system and helpers; FrameworkFixture is the test fixture of it.
struct FrameworkRig {
  engine::Engine engine;
  engine::Engine::Scope scope{engine};  // a rig made inside another one runs its own engine
  FrameworkRig() { engine::tween::TweenSystem::install(engine); }
  engine::Scene& scene() { return *engine.scenes().activeScene(); }
  engine::GameObject& object(const std::string& name, engine::GameObject* parent = nullptr) {
    return scene().createObject(name, parent ? &parent->transform() : nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kDt);
  }
  void seconds(float s) { frames(int(s / kDt + 0.5f)); }
  OrbitEngine::Tween::TweenBehavior& runner() {
    return *OrbitEngine::Tween::TweenBehavior::Instance();
  }

  // An asset whose record scales its root linearly from `from` to `to` over `duration` seconds.
  static std::shared_ptr<OrbitEngine::Tween::TweenAsset> scaleAsset(float duration,
                                                                    float from = 0.f,
                                                                    float to = 1.f) {
    auto a = std::make_shared<OrbitEngine::Tween::TweenAsset>();
    a->_animation._duration = duration;
    auto s = std::make_unique<engine::tween::ScaleAnimation>();
    s->from = glm::vec3(from);
    s->to = glm::vec3(to);
    a->_animation._animations.emplace_back(std::move(s));
    return a;
  }
  // A closed panel (inactive) with a UIElement.
  OrbitEngine::UI::UIElement& panel(const std::string& name, engine::GameObject* parent = nullptr) {
    auto& g = object(name, parent);
    auto& e = g.addComponent<OrbitEngine::UI::UIElement>();
    g.setActive(false);
    return e;
  }
};

struct FrameworkFixture : ::testing::Test, FrameworkRig {};

inline float scaleOf(const engine::GameObject& g) { return g.transform().localScale().x; }

}  // namespace uiframework
