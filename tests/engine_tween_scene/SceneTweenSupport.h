/*
 * Gives the scene-level tween tests a fixture that owns a whole engine with the tween system
 * installed, a component that records material writes, and vector comparisons with a tolerance.
 * Tests create objects in the active scene, start tweens on them and then step the engine in fixed
 * frames, so how far a tween has run depends only on the number of frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/MaterialTarget.h"
#include "engine/tween/scene/TweenSystem.h"

namespace tweenscene {

// Frames of an exact binary length, so that n frames add up to exactly n * kDt seconds.
inline constexpr float kDt = 1.f / 64.f;

struct SceneTweenFixture : ::testing::Test {
  engine::Engine engine;
  SceneTweenFixture() { engine::tween::TweenSystem::install(engine); }
  engine::Scene& scene() { return *engine.scenes().activeScene(); }
  engine::GameObject& object(const std::string& name, engine::GameObject* parent = nullptr) {
    return scene().createObject(name, parent ? &parent->transform() : nullptr);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kDt);
  }
  // Adding a half rounds to the nearest whole frame before the cast truncates: 0.125 s gives 8.5,
  // hence 8 frames of 1/64 s.
  void seconds(float s) { frames(int(s / kDt + 0.5f)); }
};

// A renderer stand-in with named material properties.
class FakeMaterial : public engine::Component, public engine::tween::IMaterialProperties {
 public:
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, glm::vec4, std::less<>> vectors;
  void setMaterialFloat(std::string_view p, float v) override { floats[std::string(p)] = v; }
  void setMaterialVector(std::string_view p, const glm::vec4& v) override {
    vectors[std::string(p)] = v;
  }
  std::optional<float> materialFloat(std::string_view p) const override {
    auto it = floats.find(p);
    // A property that was never written reads as empty rather than zero, and the lookup inserts
    // nothing, unlike operator[] in the setters.
    return it == floats.end() ? std::optional<float>() : it->second;
  }
  std::optional<glm::vec4> materialVector(std::string_view p) const override {
    auto it = vectors.find(p);
    return it == vectors.end() ? std::optional<glm::vec4>() : it->second;
  }
};

inline void expectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
inline void expectVec(const glm::vec4& a, const glm::vec4& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
  EXPECT_NEAR(a.w, b.w, eps);
}

}  // namespace tweenscene
