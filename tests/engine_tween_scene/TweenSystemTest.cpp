#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneTweenSupport.h"
#include "engine/core/Coroutine.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/scene/SceneTweens.h"

using namespace engine;
using namespace engine::tween;
using tweenscene::kDt;

namespace {

struct SystemTest : tweenscene::SceneTweenFixture {};

TEST_F(SystemTest, OneManagerPerEngine) {
  TweenManager& a = TweenSystem::install(engine);
  TweenManager& b = TweenSystem::install(engine);
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(&tweens(), &a);
  ASSERT_NE(TweenSystem::current(), nullptr);
  EXPECT_EQ(&TweenSystem::current()->engine(), &engine);
  // It is an engine service, so replacing scene loads keep it.
  EXPECT_EQ(engine.findService<TweenSystem>(), TweenSystem::current());
}

TEST_F(SystemTest, StepsWithTheFramesScaledAndRealTime) {
  float scaled = 0.f, real = 0.f;
  tweens().to([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f).setEase(Ease::Linear);
  tweens()
      .to([&] { return real; }, [&](float v) { real = v; }, 1.f, 1.f)
      .setEase(Ease::Linear)
      .setIndependentUpdate();
  engine.time().setTimeScale(0.5f);
  seconds(1.f);
  EXPECT_NEAR(real, 1.f, 1e-5f);
  EXPECT_NEAR(scaled, 0.5f, 1e-5f);
}

// A component that logs when its timed sequence ends.
struct Waiter : Component {
  std::vector<std::string>* log = nullptr;
  Coroutine waitThenLog(float s) {
    WaitForSeconds wait{s};
    co_await wait;
    log->push_back("sequence");
  }
};

TEST_F(SystemTest, TweensStepAfterTheTimedSequencesOfTheFrame) {
  std::vector<std::string> log;
  auto& w = object("Waiter").addComponent<Waiter>();
  w.log = &log;
  w.startCoroutine(w.waitThenLog(0.5f));
  tweens().delayedCall(0.5f, [&] { log.push_back("tween"); });
  frames(31);
  EXPECT_TRUE(log.empty());
  frames(1);  // both fall due in this frame
  EXPECT_EQ(log, (std::vector<std::string>{"sequence", "tween"}));
}

TEST_F(SystemTest, AnEngineThatWentAwayTakesItsTweensWithoutCallingBack) {
  bool completed = false;
  {
    auto other = std::make_unique<Engine>();
    Engine::Scope scope(*other);
    TweenSystem::install(*other);
    tweens().delayedCall(0.1f, [&] { completed = true; });
    other->step(kDt);
    EXPECT_EQ(tweens().activeCount(), 1u);
  }
  EXPECT_FALSE(completed);
  // The fixture's engine is current again and keeps its own system.
  EXPECT_EQ(&TweenSystem::current()->engine(), &engine);
  EXPECT_EQ(tweens().activeCount(), 0u);
  // A new engine (possibly at the old one's address) starts without a system.
  auto fresh = std::make_unique<Engine>();
  Engine::Scope scope(*fresh);
  EXPECT_EQ(TweenSystem::of(*fresh), nullptr);
  tweens();  // installs on first use
  ASSERT_NE(TweenSystem::current(), nullptr);
  EXPECT_EQ(&TweenSystem::current()->engine(), fresh.get());
}

}  // namespace
