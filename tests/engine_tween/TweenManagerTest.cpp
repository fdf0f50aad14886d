/*
 * Checks the tween manager from the caller's side: value types, delays, loops, handles, kills,
 * targets and special tweens such as paths and tickers. Each test owns a TweenManager, creates
 * tweens on local variables and moves time with update(scaled, unscaled) or the advance() helper,
 * which splits a span into steps. Many cases run callbacks that change the manager during its own
 * update, so the order in which tweens are created matters there. Steps are mostly binary
 * fractions of a second, which lets many results be compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "TweenTestSupport.h"
#include "engine/tween/TweenManager.h"
#include "support/TestNames.h"

namespace engine::tween {
namespace {

using testing::advance;
using testing::Thing;

TEST(TweenManagerTest, TweenRunsItsDurationByStepping) {
  TweenManager tweens;
  float value = 2.0f;
  int completed = 0;
  Tween t = tweens.to([&] { return value; }, [&](float v) { value = v; }, 8.0f, 1.5f)
                .setEase(Ease::Linear)
                .onComplete([&] { ++completed; });
  const float frame = 1.0f / 60.0f;
  // Half of the 1.5 seconds, 45 frames, gives 2 + 6 * 0.5 = 5.
  advance(tweens, 0.75f, frame);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  // These 44 frames bring the total to 89 of 90, so the tween must still be alive; the next update
  // finishes it.
  for (int i = 0; i < 44; ++i) tweens.update(frame, frame);
  EXPECT_TRUE(t.isActive());
  EXPECT_EQ(completed, 0);
  tweens.update(frame, frame);
  EXPECT_FLOAT_EQ(value, 8.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.isActive());
  // Time after the end must not fire the completion again.
  advance(tweens, 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenManagerTest, DefaultEaseIsOutQuad) {
  TweenManager tweens;
  float value = 0.0f;
  tweens.to(&value, 4.0f, 1.0f);
  advance(tweens, 0.5f);
  EXPECT_FLOAT_EQ(value, 3.0f);  // 4 * (1 - 0.25)
  // Changed after the first tween was made; the tween created below picks up the new default.
  tweens.setDefaultEase(Ease::Linear);
  float other = 0.0f;
  tweens.to(&other, 4.0f, 1.0f);
  advance(tweens, 0.5f);
  EXPECT_FLOAT_EQ(other, 2.0f);
}

TEST(TweenManagerTest, DelayWaitsAndStartValueIsReadWhenItEnds) {
  TweenManager tweens;
  float value = 0.0f;
  int reads = 0;
  // The getter counts its calls to show when the start value is read.
  tweens
      .to(
          [&] {
            ++reads;
            return value;
          },
          [&](float v) { value = v; }, 10.0f, 1.0f)
      .setEase(Ease::Linear)
      .setDelay(0.5f);
  advance(tweens, 0.25f);
  EXPECT_EQ(reads, 0);
  value = 6.0f;  // moved by someone else during the delay
  // The delay ends exactly here, so the getter runs once and the tween starts from the 6 set in
  // the meantime.
  advance(tweens, 0.25f);
  EXPECT_EQ(reads, 1);
  EXPECT_FLOAT_EQ(value, 6.0f);
  advance(tweens, 0.5f);
  // Halfway from 6 to 10; a start value read at creation would have given 5.
  EXPECT_FLOAT_EQ(value, 8.0f);
  advance(tweens, 0.5f);
  EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST(TweenManagerTest, DelayOverlapInOneFrameCarriesIntoTheTween) {
  TweenManager tweens;
  float value = 0.0f;
  tweens.to(&value, 1.0f, 1.0f).setEase(Ease::Linear).setDelay(0.25f);
  // The delay uses 0.25 of this step and the other 0.25 already moves the tween, so long frames
  // lose no time.
  tweens.update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST(TweenManagerTest, IntegersMoveInWholeSteps) {
  TweenManager tweens;
  int shown = 0;
  std::vector<int> written;
  tweens
      .to([&] { return shown; },
          [&](int v) {
            shown = v;
            written.push_back(v);
          },
          10, 1.0f)
      .setEase(Ease::Linear);
  advance(tweens, 1.0f);
  // Eight steps of 0.125 seconds. The half values 2.5 and 7.5 go up to 3 and 8, where truncation
  // would write 2 and 7.
  EXPECT_EQ(written, (std::vector<int>{1, 3, 4, 5, 6, 8, 9, 10}));  // 1.25, 2.5, 3.75, ... rounded
}

TEST(TweenManagerTest, VectorsAndColoursThroughPointers) {
  TweenManager tweens;
  glm::vec3 position{1.0f, 2.0f, 3.0f};
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec2 size{0.0f, 0.0f};
  tweens.to(&position, glm::vec3(3.0f, 2.0f, -1.0f), 1.0f).setEase(Ease::Linear);
  tweens.to(&colour, glm::vec4(0.0f, 0.5f, 1.0f, 1.0f), 1.0f).setEase(Ease::Linear);
  tweens.to(&size, glm::vec2(2.0f, 4.0f), 2.0f).setEase(Ease::Linear);
  advance(tweens, 0.5f);
  EXPECT_EQ(position, glm::vec3(2.0f, 2.0f, 1.0f));
  EXPECT_EQ(colour, glm::vec4(0.5f, 0.75f, 1.0f, 0.5f));
  // This tween lasts 2 seconds, so after 0.5 it is a quarter of the way.
  EXPECT_EQ(size, glm::vec2(0.5f, 1.0f));
}

TEST(TweenManagerTest, QuaternionTakesTheShortestPath) {
  TweenManager tweens;
  glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  // 270 degrees about +Y is the same orientation as -90: halfway is -45, not +135.
  tweens.to(&rotation, glm::angleAxis(glm::radians(270.0f), up), 1.0f).setEase(Ease::Linear);
  // The mirrored case through getter and setter: -270 degrees equals +90, so halfway is +45.
  glm::quat other(1.0f, 0.0f, 0.0f, 0.0f);
  tweens
      .rotate([&] { return other; }, [&](const glm::quat& q) { other = q; },
              glm::angleAxis(glm::radians(-270.0f), up), 1.0f)
      .setEase(Ease::Linear);
  advance(tweens, 0.5f);
  // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1; the
  // absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(rotation, glm::angleAxis(glm::radians(-45.0f), up))), 1.0f, 1e-5f);
  EXPECT_NEAR(std::abs(glm::dot(other, glm::angleAxis(glm::radians(45.0f), up))), 1.0f, 1e-5f);
}

TEST(TweenManagerTest, EulerFullTurnTravelsTheWholeAngle) {
  TweenManager tweens;
  glm::vec3 euler(0.0f, 0.0f, 0.0f);
  auto get = [&] { return euler; };
  auto set = [&](const glm::vec3& e) { euler = e; };
  // As an orientation 360 degrees equals 0 and nothing would move, so the default mode
  // interpolates the angles themselves.
  tweens.rotateEuler(get, set, {0.0f, 360.0f, 0.0f}, 1.0f).setEase(Ease::Linear);
  advance(tweens, 0.25f);
  EXPECT_FLOAT_EQ(euler.y, 90.0f);
  advance(tweens, 0.75f);
  EXPECT_FLOAT_EQ(euler.y, 360.0f);

  glm::vec3 other(0.0f, 350.0f, 0.0f);
  tweens
      .rotateEuler([&] { return other; }, [&](const glm::vec3& e) { other = e; },
                   {0.0f, 10.0f, 90.0f}, 1.0f, RotateMode::Shortest)
      .setEase(Ease::Linear);
  advance(tweens, 0.5f);
  EXPECT_FLOAT_EQ(other.y, 360.0f);  // 350 -> 370, through 360 rather than back through 180
  EXPECT_FLOAT_EQ(other.z, 45.0f);
}

TEST(TweenManagerTest, RelativeAndExplicitStart) {
  TweenManager tweens;
  float a = 5.0f;
  float b = 5.0f;
  // The end is the start plus 3, so a reaches 8. The default ease does not matter because a is
  // checked at the end.
  tweens.to(&a, 3.0f, 1.0f).setRelative();
  // The given start replaces the current 5: halfway from 1 to 3 is 2.
  tweens.to(&b, 3.0f, 1.0f).setEase(Ease::Linear).from(1.0f);
  advance(tweens, 0.5f);
  EXPECT_FLOAT_EQ(b, 2.0f);
  advance(tweens, 0.5f);
  EXPECT_FLOAT_EQ(a, 8.0f);
  EXPECT_FLOAT_EQ(b, 3.0f);
}

struct LoopCase {
  // A negative count means the loop has no end.
  int loops;
  LoopType type;
  std::vector<float> expected;  // every 0.25 s from 0.25 on
  // Passes finished within the sampled time; the last pass of a finite loop counts too.
  int stepCompletes;
};

class TweenLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoopTest, ValuesAlongTheLoops) {
  const LoopCase& c = GetParam();
  TweenManager tweens;
  float value = 0.0f;
  int steps = 0;
  int completes = 0;
  tweens.to(&value, 10.0f, 1.0f)
      .setEase(Ease::Linear)
      .setLoops(c.loops, c.type)
      .onStepComplete([&] { ++steps; })
      .onComplete([&] { ++completes; });
  std::vector<float> seen;
  for (std::size_t i = 0; i < c.expected.size(); ++i) {
    tweens.update(0.25f, 0.25f);
    seen.push_back(value);
  }
  // Exact comparison works because quarter-second steps of a linear 0 to 10 tween have exact float
  // values.
  EXPECT_EQ(seen, c.expected);
  EXPECT_EQ(steps, c.stepCompletes);
  // An endless loop must not report completion, however many passes it has finished.
  EXPECT_EQ(completes, c.loops > 0 ? 1 : 0);
}

// The finite cases take one sample past the end to show that the value stays put. In the Restart
// case the fourth sample is 0, not 10: a boundary between passes already belongs to the next pass,
// while the final pass stops on its end value. The endless case samples 3.25 passes, hence three
// step completions.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(
        LoopCase{
            3, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10, 10}, 3},
        LoopCase{2, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 0}, 2},
        LoopCase{2, LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10, 10}, 2},
        LoopCase{
            -1, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10, 7.5f}, 3}),
    [](const auto& info) {
      // GoogleTest allows no minus sign in a test name, so -1 is spelled out: the cases become
      // Yoyo3, Yoyo2, Restart2 and YoyoEndless.
      const LoopCase& c = info.param;
      return std::string(c.type == LoopType::Yoyo ? "Yoyo" : "Restart") +
             (c.loops < 0 ? std::string("Endless") : std::to_string(c.loops));
    });

TEST(TweenManagerTest, EndlessLoopCompletesAtTheEndOfAForwardPass) {
  TweenManager tweens;
  float value = 0.0f;
  int completes = 0;
  Tween t = tweens.to(&value, 10.0f, 1.0f)
                .setEase(Ease::Linear)
                .setLoops(kInfiniteLoops, LoopType::Yoyo)
                .onComplete([&] { ++completes; });
  advance(tweens, 101.25f);  // pass 101 runs backwards
  EXPECT_FLOAT_EQ(value, 7.5f);
  EXPECT_TRUE(t.isActive());
  // The current pass is heading for 0, yet completing must land on the tween's end value.
  t.complete();
  EXPECT_FLOAT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.isActive());
}

TEST(TweenManagerTest, KillWithoutCompleteLeavesTheValue) {
  TweenManager tweens;
  float value = 0.0f;
  int completes = 0;
  Tween t = tweens.to(&value, 4.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completes; });
  advance(tweens, 0.5f);
  t.kill();
  EXPECT_FALSE(t.isActive());
  // The value stays at the 2 it had reached, and the passing time neither moves it nor fires the
  // completion.
  advance(tweens, 1.0f);
  EXPECT_FLOAT_EQ(value, 2.0f);
  EXPECT_EQ(completes, 0);
}

TEST(TweenManagerTest, KillWithCompleteJumpsToTheEndOnce) {
  TweenManager tweens;
  float value = 0.0f;
  int completes = 0;
  Tween t = tweens.to(&value, 4.0f, 1.0f).setDelay(5.0f).onComplete([&] { ++completes; });
  // Still inside the five-second delay, so the tween has not started; it must jump to 4 all the
  // same.
  t.kill(true);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_EQ(completes, 1);
  // The handle is dead by now, so this must not count a second completion.
  t.complete();
  advance(tweens, 10.0f);
  EXPECT_EQ(completes, 1);
}

TEST(TweenManagerTest, KillByTargetAndById) {
  TweenManager tweens;
  auto box = std::make_shared<Thing>();
  auto other = std::make_shared<Thing>();
  int completes = 0;
  auto count = [&] { ++completes; };
  tweens.to(&box->x, 1.0f, 1.0f).setTarget(box).onComplete(count);
  tweens.to(&box->y, 1.0f, 1.0f).setTarget(box).onComplete(count);
  tweens.to(&other->x, 1.0f, 1.0f).setTarget(other).setId("fade").onComplete(count);
  float revive = 1.0f;
  tweens.to(&revive, 0.0f, 5.0f).setId(box).onComplete(count);  // a panel's object as the id
  float number = 0.0f;
  tweens.to(&number, 1.0f, 5.0f).setId(7).onComplete(count);

  EXPECT_TRUE(tweens.isTweening(box));
  // Finds the two tweens that have box as their target. The one using box as its id is left alone,
  // because targets and ids are matched separately.
  EXPECT_EQ(tweens.killByTarget(box), 2);
  EXPECT_FALSE(tweens.isTweening(box));
  EXPECT_EQ(completes, 0);
  // The id was set from a literal and is looked up with a std::string, so ids have to match by
  // content.
  EXPECT_EQ(tweens.killById(std::string("fade"), true), 1);
  EXPECT_FLOAT_EQ(other->x, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.killById(box, true), 1);
  EXPECT_FLOAT_EQ(revive, 0.0f);
  EXPECT_EQ(tweens.killById(8), 0);
  EXPECT_EQ(tweens.killById(7), 1);
  // The fade and revive tweens were killed with completion; the kills without it add nothing to
  // the count.
  EXPECT_EQ(completes, 2);
  advance(tweens, 1.0f);
  EXPECT_FLOAT_EQ(box->x, 0.0f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenManagerTest, ExpiredTargetStopsWithoutAnyCallback) {
  TweenManager tweens;
  auto thing = std::make_shared<Thing>();
  int updates = 0;
  int completes = 0;
  int writes = 0;
  // The getter captures a weak pointer and the setter a raw one, so neither keeps the object
  // alive. Both would misbehave if called after its death, which is why the manager has to check
  // the target before using them.
  Tween t = tweens
                .to([thing = std::weak_ptr<Thing>(thing)] { return thing.lock()->x; },
                    [&writes, raw = thing.get()](float v) {
                      ++writes;
                      raw->x = v;
                    },
                    1.0f, 1.0f)
                .setTarget(thing)
                .onUpdate([&] { ++updates; })
                .onComplete([&] { ++completes; });
  Tween again = tweens.to(&thing->y, 1.0f, 1.0f).setTarget(thing).onComplete([&] { ++completes; });
  advance(tweens, 0.5f);
  // Half a second in steps of 0.125 makes four updates.
  EXPECT_EQ(updates, 4);
  const int writesBefore = writes;
  // Expires the target in mid-flight; from here on no setter, update or completion may run, and
  // both handles must go inactive.
  thing.reset();
  advance(tweens, 1.0f);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(again.isActive());
}

TEST(TweenManagerTest, CompletingATweenWithADeadTargetFiresNothing) {
  TweenManager tweens;
  auto thing = std::make_shared<Thing>();
  int completes = 0;
  float* x = &thing->x;
  Tween t = tweens.to(x, 1.0f, 1.0f).setTarget(thing).onComplete([&] { ++completes; });
  // The target dies before the first update, so completing must neither write through x nor call
  // back.
  thing.reset();
  t.complete();
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens.killByTarget(x, true), 0);
}

TEST(TweenManagerTest, CallbackKillingAnotherTweenMidUpdate) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  float c = 0.0f;
  Tween before = tweens.to(&a, 1.0f, 1.0f).setEase(Ease::Linear);
  // Declared ahead of the callback that captures it, but assigned after the killer is created, so
  // its tween comes later in the update order.
  Tween later;
  // The getter and setter do nothing: this tween exists for its update callback, which kills one
  // tween on each side of it.
  Tween killer = tweens.to([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).onUpdate([&] {
    before.kill();
    later.kill();
  });
  later = tweens.to(&b, 1.0f, 1.0f).setEase(Ease::Linear);
  Tween survivor = tweens.to(&c, 1.0f, 1.0f).setEase(Ease::Linear);
  tweens.update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);  // stepped before the kill
  EXPECT_FLOAT_EQ(b, 0.0f);   // killed before its turn
  EXPECT_FLOAT_EQ(c, 0.25f);
  EXPECT_FALSE(before.isActive());
  EXPECT_FALSE(later.isActive());
  advance(tweens, 0.5f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(c, 0.75f);
  EXPECT_TRUE(killer.isActive());
}

TEST(TweenManagerTest, CallbackKillingEverythingIncludingItself) {
  TweenManager tweens;
  // Sized once and not resized, because the tweens keep pointers to its elements.
  std::vector<float> values(50, 0.0f);
  int completes = 0;
  for (float& v : values) tweens.to(&v, 1.0f, 1.0f).onComplete([&] { ++completes; });
  // Created last, so the other fifty have already taken a partial step when everything is
  // completed from inside the update. Each must reach 1 and report once, and the caller ends along
  // with them.
  tweens.to([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).onUpdate([&] { tweens.killAll(true); });
  tweens.update(0.25f, 0.25f);
  EXPECT_EQ(completes, 50);
  EXPECT_EQ(tweens.activeCount(), 0u);
  for (float v : values) EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST(TweenManagerTest, TweenCreatedInACallbackStartsNextFrame) {
  TweenManager tweens;
  float first = 0.0f;
  float second = 0.0f;
  Tween chained;
  // The completion callback adds a tween while the manager is still going through its list.
  tweens.to(&first, 1.0f, 0.25f).onComplete([&] {
    chained = tweens.to(&second, 1.0f, 1.0f).setEase(Ease::Linear);
  });
  tweens.update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(first, 1.0f);
  EXPECT_TRUE(chained.isActive());
  // The new tween must not receive the step that created it; it moves first on the next update.
  EXPECT_FLOAT_EQ(second, 0.0f);
  tweens.update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(second, 0.25f);
}

TEST(TweenManagerTest, ManyTweensCreatedDuringUpdateKeepTheirHandles) {
  TweenManager tweens;
  std::vector<float> values(2000, 0.0f);
  std::vector<Tween> handles;
  float trigger = 0.0f;
  // Adding 2000 tweens from one callback makes the manager's storage grow during an update, so a
  // handle or a running callback must not depend on where a tween lies in memory.
  tweens.to(&trigger, 1.0f, 0.25f).onComplete([&] {
    for (float& v : values) handles.push_back(tweens.to(&v, 1.0f, 1.0f).setEase(Ease::Linear));
  });
  tweens.update(0.25f, 0.25f);
  // Killing one from the middle checks that each handle still reaches its own tween: value 1500
  // stays at 0 while its neighbours move.
  handles[1500].kill();
  tweens.update(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_FLOAT_EQ(values[1500], 0.0f);
  EXPECT_FLOAT_EQ(values[1999], 0.5f);
  EXPECT_TRUE(handles[1999].isActive());
}

TEST(TweenManagerTest, IndependentTweenIgnoresTheTimeScale) {
  TweenManager tweens;
  float scaled = 0.0f;
  float real = 0.0f;
  tweens.to(&scaled, 1.0f, 1.0f).setEase(Ease::Linear);
  tweens.to(&real, 1.0f, 1.0f).setEase(Ease::Linear).setIndependentUpdate();
  // The first argument is scaled time, the second real time. Four real steps of 0.125 add up to
  // 0.5.
  for (int i = 0; i < 4; ++i) tweens.update(0.0f, 0.125f);  // game paused (time scale 0)
  EXPECT_FLOAT_EQ(scaled, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
  tweens.update(0.0625f, 0.125f);  // slow motion 0.5
  EXPECT_FLOAT_EQ(scaled, 0.0625f);
  EXPECT_FLOAT_EQ(real, 0.625f);
}

TEST(TweenManagerTest, CallbacksFireInOrder) {
  TweenManager tweens;
  std::vector<std::string> log;
  float value = 0.0f;
  tweens.to(&value, 1.0f, 0.5f)
      .setLoops(2)
      .onStart([&] { log.push_back("start"); })
      .onUpdate([&] { log.push_back("update"); })
      .onStepComplete([&] { log.push_back("step"); })
      .onComplete([&] { log.push_back("complete"); });
  tweens.update(0.5f, 0.5f);
  // The step is longer than the 0.5 seconds left. The surplus is dropped, and the last pass
  // reports its step before the completion; start does not appear again on the second loop.
  tweens.update(0.75f, 0.75f);
  EXPECT_EQ(log,
            (std::vector<std::string>{"start", "update", "step", "update", "step", "complete"}));
}

TEST(TweenManagerTest, CompletingItselfFromItsUpdateCompletesOnce) {
  TweenManager tweens;
  float value = 0.0f;
  int completes = 0;
  // Declared first so that the callback can capture it; by the time an update runs the callback,
  // the handle is set.
  Tween t;
  t = tweens.to(&value, 3.0f, 1.0f).onUpdate([&] { t.complete(); }).onComplete([&] {
    ++completes;
  });
  // The tween completes inside its own update callback. The step that called it must then stop, or
  // the completion would fire twice.
  tweens.update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(value, 3.0f);
  EXPECT_EQ(completes, 1);
  advance(tweens, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST(TweenManagerTest, HandlesReadAsNone) {
  Tween none;
  EXPECT_FALSE(none.isActive());
  // A default handle belongs to no manager, so its calls have to do nothing.
  none.kill(true);  // harmless
  Tween orphan;
  float value = 0.0f;
  {
    // The inner scope destroys the manager while the handle lives on.
    TweenManager tweens;
    orphan = tweens.to(&value, 1.0f, 1.0f);
    EXPECT_TRUE(orphan.isActive());
  }
  EXPECT_FALSE(orphan.isActive());
  // Chained calls on an orphaned handle have no effect, so the value is not moved to its end.
  orphan.setDelay(1.0f).complete();
  EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST(TweenManagerTest, StaleHandleDoesNotReachAReusedSlot) {
  TweenManager tweens;
  float a = 0.0f;
  float b = 0.0f;
  // Finishes in the next update, which frees its place for the tween created after it.
  Tween old = tweens.to(&a, 1.0f, 0.25f);
  tweens.update(0.25f, 0.25f);
  Tween fresh = tweens.to(&b, 1.0f, 1.0f);
  EXPECT_FALSE(old.isActive());
  // A handle that remembered just a position would now kill the fresh tween; it must recognise
  // that its own tween is gone.
  old.kill();
  EXPECT_TRUE(fresh.isActive());
}

TEST(TweenManagerTest, PauseAndPlay) {
  TweenManager tweens;
  float value = 0.0f;
  Tween t = tweens.to(&value, 1.0f, 1.0f).setEase(Ease::Linear);
  advance(tweens, 0.25f);
  t.pause();
  EXPECT_TRUE(t.isPaused());
  advance(tweens, 1.0f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.play();
  advance(tweens, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  // The second spent paused does not count: 0.25 before and 0.25 after make 0.5.
  EXPECT_FLOAT_EQ(t.elapsed(), 0.5f);
}

TEST(TweenManagerTest, ZeroDurationAndBadDeltas) {
  TweenManager tweens;
  float value = 0.0f;
  int completes = 0;
  tweens.to(&value, 5.0f, 0.0f).onComplete([&] { ++completes; });
  // A NaN or negative delta counts as no time, and a tween of zero duration completes even so.
  tweens.update(std::nanf(""), -1.0f);
  EXPECT_FLOAT_EQ(value, 5.0f);
  EXPECT_EQ(completes, 1);

  float slow = 0.0f;
  tweens.to(&slow, 1.0f, 1.0f).setEase(Ease::Linear);
  tweens.update(-3.0f, -3.0f);
  // An infinite delta is ignored as well; taken at face value it would finish the tween at once.
  tweens.update(std::numeric_limits<float>::infinity(), 0.0f);
  EXPECT_FLOAT_EQ(slow, 0.0f);
}

TEST(TweenManagerTest, CustomCurveEase) {
  TweenManager tweens;
  float value = 0.0f;
  // Flat-ended curve over 0..2: stretched over the tween, it is a smooth step.
  tweens.to(&value, 8.0f, 1.0f).setEase(AnimationCurve::easeInOut(0.0f, 0.0f, 2.0f, 1.0f));
  // A quarter of the tween reads the curve at 0.5 of its 2 seconds, where the smooth step is
  // 0.15625, giving 1.25.
  advance(tweens, 0.25f);
  EXPECT_FLOAT_EQ(value, 8.0f * 0.15625f);
  advance(tweens, 0.75f);
  EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST(TweenManagerTest, VirtualFloatDelayedCallAndTicker) {
  TweenManager tweens;
  std::vector<float> seen;
  // Has no variable behind it; the values go straight to the callback.
  tweens.virtualFloat(10.0f, 20.0f, 0.5f, [&](float v) { seen.push_back(v); })
      .setEase(Ease::Linear);
  int called = 0;
  tweens.delayedCall(0.5f, [&] { ++called; });
  float clock = 0.0f;
  int ticks = 0;
  bool tickerDone = false;
  // The callback's result decides whether the ticker goes on: the third call returns false, which
  // ends it and fires its completion.
  tweens
      .ticker([&](float dt) {
        clock += dt;
        return ++ticks < 3;
      })
      .setIndependentUpdate()
      .onComplete([&] { tickerDone = true; });
  // Scaled time runs at half speed here. The delayed call needs two updates to gather its 0.5
  // scaled seconds, while the ticker, set to independent time, receives 0.5 per update and sums to
  // 1.5.
  tweens.update(0.25f, 0.5f);
  EXPECT_EQ(called, 0);
  tweens.update(0.25f, 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{15.0f, 20.0f}));
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(tickerDone);
  tweens.update(0.25f, 0.5f);
  EXPECT_TRUE(tickerDone);
  EXPECT_FLOAT_EQ(clock, 1.5f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenManagerTest, PathFromTheCurrentPosition) {
  TweenManager tweens;
  glm::vec3 position(0.0f, 0.0f, 5.0f);
  auto get = [&] { return position; };
  auto set = [&](const glm::vec3& p) { position = p; };
  // The start point may be given or not; either way the path begins where the object is.
  tweens.path(get, set, {{0.0f, 0.0f, 5.0f}, {0.75f, -2.0f, 5.0f}, {1.5f, 0.0f, 5.0f}}, 1.0f)
      .setEase(Ease::Linear);
  advance(tweens, 0.5f);
  // The two halves of the path mirror each other, so half its length is the middle point.
  EXPECT_NEAR(position.x, 0.75f, 1e-4f);
  EXPECT_NEAR(position.y, -2.0f, 1e-4f);
  advance(tweens, 0.5f);
  EXPECT_EQ(position, glm::vec3(1.5f, 0.0f, 5.0f));
}

TEST(TweenManagerTest, JumpArcs) {
  TweenManager tweens;
  glm::vec3 position(0.0f);
  tweens
      .jump([&] { return position; }, [&](const glm::vec3& p) { position = p; }, {0.0f, 0.0f, 8.0f},
            3.0f, 1, 1.0f)
      .setEase(Ease::Linear);
  advance(tweens, 0.5f);
  // One hop of height 3 peaks halfway, while z has covered half of the straight move to 8.
  EXPECT_NEAR(position.y, 3.0f, 1e-5f);
  EXPECT_NEAR(position.z, 4.0f, 1e-5f);
  advance(tweens, 0.5f);
  EXPECT_EQ(position, glm::vec3(0.0f, 0.0f, 8.0f));
}

// A hazard's endless loop: each step is a relative tween whose completion starts the next one.
// Up 2 in 1 s after a 0.5 s stall, then down again: one cycle every 3 s, with no drift.
TEST(TweenManagerTest, CompletionChainedStepsKeepTheirRhythm) {
  TweenManager tweens;
  auto cylinder = std::make_shared<Thing>();
  // The completion callback captures step by reference, so this variable has to outlive the
  // tweens. The amount is captured by value because the call that made the tween has returned by
  // then.
  std::function<void(float)> step = [&](float amount) {
    tweens.to(&cylinder->y, amount, 1.0f)
        .setRelative()
        .setDelay(0.5f)
        .setEase(Ease::InOutSine)
        .setTarget(cylinder)
        .onComplete([&step, amount] { step(-amount); });
  };
  step(2.0f);
  // Rising takes 0.5 to 1.5 and falling 2.0 to 3.0, with y at 1 midway. Time 31.5 is ten cycles
  // plus 1.5, so y is 2 again; a frame lost at each hand-over would show up there.
  const std::vector<std::pair<float, float>> expected = {
      {0.5f, 0.0f}, {1.0f, 1.0f}, {1.5f, 2.0f}, {2.0f, 2.0f}, {2.5f, 1.0f},  {3.0f, 0.0f},
      {3.5f, 0.0f}, {4.0f, 1.0f}, {4.5f, 2.0f}, {6.0f, 0.0f}, {31.5f, 2.0f}, {33.0f, 0.0f},
  };
  float now = 0.0f;
  for (const auto& [time, y] : expected) {
    advance(tweens, time - now);
    now = time;
    EXPECT_NEAR(cylinder->y, y, 1e-4f) << "at " << time;
  }
  cylinder.reset();  // the hazard is destroyed: its loop ends quietly
  advance(tweens, 1.0f);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST(TweenManagerTest, NestedUpdateFromACallbackIsIgnored) {
  TweenManager tweens;
  float value = 0.0f;
  // The callback calls update on the manager that is already updating. If that ran, it would add
  // 0.5 seconds and trigger the callback again.
  tweens.to(&value, 1.0f, 1.0f).setEase(Ease::Linear).onUpdate([&] { tweens.update(0.5f, 0.5f); });
  tweens.update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

}  // namespace
}  // namespace engine::tween
