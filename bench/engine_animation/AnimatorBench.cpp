// Cost of animating heroes built of primitives with the game's hero controller.
#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;
using namespace engine::animation;

namespace {

// A scene of identical heroes, stepped once so that start-up work stays out of the timings. The
// animator pointers refer to components in the engine's scene, so they are usable only while this
// struct lives.
struct Heroes {
  Engine engine;
  TypeRegistry types;
  AssetDatabase db;
  std::vector<Animator*> animators;

  explicit Heroes(int count) {
    spdlog::set_level(spdlog::level::off);  // other modules' content is not registered here
    registerAnimationTypes(types);
    db.mount(GAME_CONTENT_DIR, types);
    auto controller = db.get<AnimatorController>("Hero Animator");
    auto& scene = *engine.scenes().activeScene();
    const std::pair<const char*, glm::vec3> joints[] = {
        {"Body", {0, 0.9f, 0}}, {"LegL", {-0.14f, 0.9f, 0}}, {"LegR", {0.14f, 0.9f, 0}}};
    for (int i = 0; i < count; ++i) {
      auto& model = scene.createObject("Model");
      for (auto& [name, at] : joints)
        scene.createObject(name, &model.transform()).transform().setLocalPosition(at);
      // Body exists only after the loop above. The head and arms hang under it and so follow its
      // motion, while the legs are its siblings.
      Transform* body = model.transform().find("Body");
      for (const char* limb : {"Head", "ArmL", "ArmR"}) scene.createObject(limb, body);
      auto& a = model.addComponent<Animator>();
      a.controller = controller;
      animators.push_back(&a);
    }
    engine.step(1.f / 60);
  }
};

void BM_RunningHeroes(benchmark::State& state) {
  Heroes h(int(state.range(0)));
  for (auto* a : h.animators) a->play("Running");
  for (auto _ : state) h.engine.step(1.f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// One hero shows the step's fixed cost; with 100, that cost is shared out in the per-hero rate.
BENCHMARK(BM_RunningHeroes)->Arg(1)->Arg(100);

void BM_CrossFadingHeroes(benchmark::State& state) {
  Heroes h(int(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    // A new fade starts every 20 frames. The counter is already incremented when the state is
    // picked: 1, 41 and 81 give "Attack3", while 21 and 61 give "Running".
    if (frame++ % 20 == 0)
      for (auto* a : h.animators) a->crossFade(frame % 40 == 1 ? "Attack3" : "Running", 0.3f);
    h.engine.step(1.f / 60);
  }
  // Items are hero-frames: 50 iterations with 100 heroes count as 5,000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrossFadingHeroes)->Arg(100);

}  // namespace
