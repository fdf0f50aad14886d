/*
 * Checks when an Animator changes state: on triggers, bools and numeric conditions, at exit times,
 * from the any-state, and by direct play() or crossFade() calls. Each test sets parameters, steps
 * the engine and then reads the current state name or its normalized time. Most transitions have
 * zero duration so that no fade blurs the timing. Triggers are used up by the transition they
 * start, while bools keep their value.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "support/TestNames.h"

namespace animtest {
namespace {

using T = AnimatorParameterType;
using M = AnimatorConditionMode;

// Idle is added first and is the starting state. Attack is entered by a trigger and left by exit
// time alone; Running is entered and left by the same bool, tested with opposite modes.
struct Transitions : AnimatorFixture {
  Transitions() {
    controller->addParameter("Attack", T::Trigger);
    controller->addParameter("Run", T::Bool);
    controller->addState("Idle", clip(1.f, true));
    controller->addState("Attack", clip(0.5f, false));
    controller->addState("Running", clip(0.6f, true));
    // Returns the controller's own transition by reference, so the caller can go on to set its
    // exit time or add a condition.
    auto instant = [&](const char* from, const char* to) -> AnimatorTransition& {
      auto& t = controller->addTransition(from, to);
      t.duration = 0.f;
      return t;
    };
    controller->addCondition(instant("Idle", "Attack"), "Attack");
    auto& back = instant("Attack", "Idle");
    back.hasExitTime = true;
    back.exitTime = 0.8f;
    controller->addCondition(instant("Idle", "Running"), "Run");
    controller->addCondition(instant("Running", "Idle"), "Run", M::IfNot);
    build();
    // One step puts the animator in Idle before a test touches the parameters.
    engine.step(1.f / 60);
  }
};

TEST_F(Transitions, ATriggerStartsItsStateOnceAndIsUsedUp) {
  animator->setTrigger("Attack");
  engine.step(1.f / 60);
  EXPECT_EQ(animator->currentStateName(), "Attack");
  // The exit point is 0.8 * 0.5 s = 0.4 s. After 20 frames the clip is at 0.33 s, or 0.67 of its
  // length; six more bring it to 0.43 s, past the exit.
  steps(20, 1.f / 60);  // 0.33 s of a 0.5 s clip leaving at 0.8
  EXPECT_EQ(animator->currentStateName(), "Attack");
  steps(6, 1.f / 60);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // A trigger still set would start Attack again as soon as Idle was back.
  steps(30, 1.f / 60);
  EXPECT_EQ(animator->currentStateName(), "Idle");  // the trigger was used up
}

TEST_F(Transitions, AnExitTimeIsFoundEvenWhenOneStepJumpsPastIt) {
  animator->setTrigger("Attack");
  engine.step(1.f / 60);
  // Two seconds is four times the clip's length, so the exit must be found by having been crossed,
  // not by the time landing near it.
  engine.step(2.f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(Transitions, AResetTriggerNeverFires) {
  animator->setTrigger("Attack");
  // Both calls come before a step, so no transition gets to see the trigger.
  animator->resetTrigger("Attack");
  steps(5, 1.f / 60);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(Transitions, BoolsGoThereAndBack) {
  animator->setBool("Run", true);
  engine.step(1.f / 60);
  EXPECT_EQ(animator->currentStateName(), "Running");
  // Unlike a trigger, the bool is still set after the transition it caused.
  EXPECT_TRUE(animator->getBool("Run"));
  animator->setBool("Run", false);
  engine.step(1.f / 60);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(Transitions, UnknownNamesChangeNothing) {
  animator->setTrigger("Nope");
  // The type mismatch must be ignored, not converted; a value of 1 read as true would start
  // Running.
  animator->setFloat("Run", 1.f);  // a bool, not a float
  animator->play("Nowhere");
  animator->crossFade("Nowhere", 0.2f);
  steps(3, 1.f / 60);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->getBool("Run"));
}

// One float carries the value for all four parameter types: nonzero means true for a bool and set
// for a trigger, and an int is cast from it.
struct ConditionCase {
  T type;
  M mode;
  float threshold;
  float value;
  bool fires;
};

class Conditions : public AnimatorFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(Conditions, DecideTheTransition) {
  const auto c = GetParam();
  controller->addParameter("P", c.type);
  controller->addState("Idle", clip(1.f, true));
  controller->addState("Next", clip(1.f, true));
  // The duration keeps its default here. That does not disturb the check, since the current state
  // name is already the target's while a fade runs.
  controller->addCondition(controller->addTransition("Idle", "Next"), "P", c.mode, c.threshold);
  build();
  switch (c.type) {
    case T::Bool:
      animator->setBool("P", c.value != 0.f);
      break;
    case T::Int:
      animator->setInteger("P", int(c.value));
      break;
    case T::Float:
      animator->setFloat("P", c.value);
      break;
    case T::Trigger:
      if (c.value != 0.f) animator->setTrigger("P");
      break;
  }
  steps(2, 1.f / 60);
  EXPECT_EQ(animator->currentStateName() == "Next", c.fires);
}

// Greater is strict, so a value equal to the threshold does not fire. The test name holds both
// threshold and value, which keeps rows with the same type and mode apart.
INSTANTIATE_TEST_SUITE_P(Table, Conditions,
                         ::testing::Values(ConditionCase{T::Bool, M::If, 0, 1, true},
                                           ConditionCase{T::Bool, M::If, 0, 0, false},
                                           ConditionCase{T::Bool, M::IfNot, 0, 0, true},
                                           ConditionCase{T::Trigger, M::If, 0, 1, true},
                                           ConditionCase{T::Int, M::Greater, 2, 3, true},
                                           ConditionCase{T::Int, M::Greater, 2, 2, false},
                                           ConditionCase{T::Int, M::Less, 2, 1, true},
                                           ConditionCase{T::Int, M::Equals, 2, 2, true},
                                           ConditionCase{T::Int, M::Equals, 2, 3, false},
                                           ConditionCase{T::Int, M::NotEqual, 2, 3, true},
                                           ConditionCase{T::Float, M::Greater, 0.5f, 0.6f, true},
                                           ConditionCase{T::Float, M::Greater, 0.5f, 0.5f, false},
                                           ConditionCase{T::Float, M::Less, 0.5f, 0.4f, true}),
                         [](const auto& info) {
                           const ConditionCase& c = info.param;
                           return std::string(engine::EnumNames<T>::names[int(c.type)]) +
                                  engine::EnumNames<M>::names[int(c.mode)] +
                                  testnames::number(c.threshold) + "Given" +
                                  testnames::number(c.value);
                         });

struct AnyState : AnimatorFixture {
  // Ends about halfway through "Be Hit": the trigger is taken at the start and 30 frames are 0.5 s
  // of a 1 s clip. Both tests then trigger it again from there.
  void make(bool toSelf) {
    controller->addParameter("Hit", T::Trigger);
    controller->addState("Idle", clip(1.f, true));
    controller->addState("Be Hit", clip(1.f, false));
    auto& t = controller->addTransition(kAnyStateName, "Be Hit");
    t.duration = 0.f;
    t.canTransitionToSelf = toSelf;
    controller->addCondition(t, "Hit");
    build();
    animator->setTrigger("Hit");
    steps(30, 1.f / 60);
  }
};

TEST_F(AnyState, RestartsItsStateWhenAllowed) {
  make(true);
  ASSERT_EQ(animator->currentStateName(), "Be Hit");
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.02f);
  animator->setTrigger("Hit");
  engine.step(1.f / 60);
  // A restart puts the time back near 0; without one it would be about 0.52.
  EXPECT_LT(animator->normalizedTime(), 0.05f);
}

TEST_F(AnyState, LeavesItsStateAloneWhenNotAllowedToReenter) {
  make(false);
  animator->setTrigger("Hit");
  engine.step(1.f / 60);
  EXPECT_EQ(animator->currentStateName(), "Be Hit");
  // The time simply runs on by one frame, and the tolerance allows for that.
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.04f);
}

TEST_F(AnimatorFixture, ALoopingStateOffersItsExitOncePerLoop) {
  controller->addParameter("Go", T::Bool);
  controller->addState("Loop", clip(1.f, true));
  controller->addState("Next", clip(1.f, true));
  auto& t = controller->addTransition("Loop", "Next");
  t.hasExitTime = true;
  t.exitTime = 0.5f;
  t.duration = 0.f;
  controller->addCondition(t, "Go");
  build();
  steps(42, 1.f / 60);  // 0.7 of the first loop: its exit point has gone by
  // The condition turns true after the exit point at 0.5 has gone by, so the state has to wait for
  // the next one, at 1.5. After 84 frames it is at 1.4 and still looping; after 93 it is at 1.55
  // and has left.
  animator->setBool("Go", true);
  steps(42, 1.f / 60);  // 1.4
  EXPECT_EQ(animator->currentStateName(), "Loop");
  steps(9, 1.f / 60);  // past 1.5
  EXPECT_EQ(animator->currentStateName(), "Next");
}

TEST_F(AnimatorFixture, PlayJumpsAndCrossFadeRunsItsCourse) {
  controller->addState("Idle", clip(1.f, true));
  controller->addState("Attack", clip(2.f, false));
  build();
  engine.step(1.f / 60);
  animator->play("Attack", 0.25f);
  // play() takes effect at once, with no engine step, and its second argument is a normalized
  // time: 0.25 here is 0.5 s into the 2 s clip.
  EXPECT_EQ(animator->currentStateName(), "Attack");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
  EXPECT_FALSE(animator->isInTransition());
  animator->crossFade("Idle", 0.1f);
  EXPECT_TRUE(animator->isInTransition());
  // The target counts as current from the moment the fade starts, and the state being left is the
  // previous one until it ends.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(animator->previousStateName(), "Attack");
  // The fade lasts six frames; the seventh makes sure that rounding does not leave it unfinished.
  steps(7, 1.f / 60);
  EXPECT_FALSE(animator->isInTransition());
  EXPECT_EQ(animator->previousStateName(), "");
}

}  // namespace
}  // namespace animtest
