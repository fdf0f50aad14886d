#pragma once
#include <functional>
#include <memory>

#include "core/GameConfig.h"
#include "economy/EconomyTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/scene/TweenSceneTypes.h"
#include "engine/tween/scene/TweenSystem.h"
#include "engine/ui/UiTypes.h"
#include "ui/framework/UiFrameworkTypes.h"

// An engine with the tween system, and a helper making a component on an inactive object that
// is switched on once its fields are set.
struct EconomyWorld {
  engine::Engine engine;
  engine::Engine::Scope scope{engine};  // a test may hold two worlds: each builds on its own
  EconomyWorld() {
    engine::tween::TweenSystem::install(engine);
    // Copies of templates take the components the registry knows.
    engine::ui::registerUiTypes(engine.types());
    engine::tween::registerTweenSceneTypes(engine.types());
    OrbitEngine::UI::registerUiFrameworkTypes(engine.types());
    registerEconomyTypes(engine.types());
  }

  template <class T>
  T& made(const char* name, const std::function<void(T&)>& setUp = {},
          engine::GameObject* parent = nullptr) {
    auto& obj = engine.scenes().activeScene()->createObject(name);
    obj.setActive(false);
    if (parent) obj.transform().setParent(&parent->transform(), false);
    auto& c = obj.addComponent<T>();
    if (setUp) setUp(c);
    obj.setActive(true);
    return c;
  }
  engine::GameObject& object(const char* name, engine::GameObject* parent = nullptr) {
    auto& obj = engine.scenes().activeScene()->createObject(name);
    if (parent) obj.transform().setParent(&parent->transform(), false);
    return obj;
  }
  void step(float seconds = 1.f / 60.f) { engine.step(seconds); }
};
