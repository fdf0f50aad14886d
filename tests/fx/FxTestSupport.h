/*
 * Gives an effect test its own engine with the particle, animation and effect types registered, so
 * that templates parsed from JSON text can name those components. Tests then advance time in fixed
 * steps and read the results directly.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationTypes.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/particles/ParticlesTypes.h"
#include "fx/FxTypes.h"
#include "fx/ParticleHomissile.h"
#include "fx/ParticlesPooling.h"
#include "fx/PlayEffectByFrame.h"

namespace fxtest {

constexpr float kDt = 1.f / 64.f;  // exact in binary: frame counts land on exact times

struct FxTest : ::testing::Test {
  engine::Engine engine;
  engine::Scene& scene = *engine.scenes().activeScene();

  FxTest() {
    engine::registerParticlesTypes(engine.types());
    engine::animation::registerAnimationTypes(engine.types());
    registerFxTypes(engine.types());
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(kDt);
  }
  std::shared_ptr<engine::Template> tmpl(const std::string& name,
                                         const std::string& components = "[]") {
    // The name is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    return engine::parseTemplate(
        name, name + ".json", R"({"name": ")" + name + R"(", "components": )" + components + "}");
  }
};

}  // namespace fxtest
