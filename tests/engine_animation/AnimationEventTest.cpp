/*
 * Checks that clip events fire the right number of times and in order whatever the frame step, and
 * that they reach the right receiver with their arguments. Each row of a table runs twice, through
 * an Animator and through a LegacyAnimation, and both feed the same kind of EventRecorder, whose
 * counts are compared with the row. The later tests use the Animator alone, for enum arguments,
 * the choice between receivers, and handlers that change state or destroy the object mid-step.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/animation/LegacyAnimation.h"
#include "support/TestNames.h"

namespace animtest {
namespace {

struct PassCase {
  const char* label;
  bool loop;
  float length;
  std::vector<float> eventTimes;
  float dt;
  int frames;
  std::vector<int> expected;                 // per event
  std::vector<std::string> firstNames = {};  // the order of the first events, when checked
};

// Adds WithParamInterface rather than TestWithParam, since AnimatorFixture already brings in
// ::testing::Test and a second copy of that base would be ambiguous.
class EventPasses : public AnimatorFixture,
                    public ::testing::WithParamInterface<std::tuple<PassCase, bool>> {};

std::shared_ptr<AnimationClip> clipFor(const PassCase& c) {
  std::vector<std::pair<float, std::string>> events;
  // Events are named by their index, so expected[i] in a row is looked up as "E" plus i.
  for (size_t i = 0; i < c.eventTimes.size(); ++i)
    events.push_back({c.eventTimes[i], "E" + std::to_string(i)});
  auto clp = clip(c.length, c.loop, events);
  clp->setName("Clip");
  clp->prepare();
  return clp;
}

TEST_P(EventPasses, FireOncePerPassOfTheClipTime) {
  const auto& [c, legacy] = GetParam();
  auto clp = clipFor(c);
  // The legacy player needs no controller, so this branch makes the object itself instead of
  // calling build(); animator stays null here.
  if (legacy) {
    hero = &engine.scenes().activeScene()->createObject("Hero");
    recorder = &hero->addComponent<EventRecorder>();
    auto& player = hero->addComponent<LegacyAnimation>();
    player.addClip(clp);
  } else {
    controller->addState("Clip", clp);
    build();
  }
  steps(c.frames, c.dt);
  for (size_t i = 0; i < c.expected.size(); ++i)
    EXPECT_EQ(recorder->count("E" + std::to_string(i)), c.expected[i])
        << c.label << ", event E" << i;
  if (!c.firstNames.empty()) {
    auto names = recorder->names();
    // Cuts the record to the length being checked. With too few events it stays shorter, so the
    // comparison fails instead of padding the list.
    names.resize(std::min(names.size(), c.firstNames.size()));
    EXPECT_EQ(names, c.firstNames) << c.label;
  }
}

// Total time decides the counts. Six steps of 0.3 s make 1.8 s, so in a 0.5 s loop the event at
// 0.1 passes at 0.1, 0.6, 1.1 and 1.6 (4), while the one at 0.4 passes at 0.4, 0.9 and 1.4 (3).
const PassCase kPasses[] = {
    {"once, frame by frame", false, 1.f, {0.f, 0.5f, 1.f}, 1.f / 60, 120, {1, 1, 1}},
    {"once, one step past the end",
     false,
     1.f,
     {0.f, 0.5f, 1.f},
     5.f,
     1,
     {1, 1, 1},
     {"E0", "E1", "E2"}},
    {"loop, frame by frame", true, 0.5f, {0.1f, 0.4f}, 1.f / 60, 120, {4, 4}},
    {"loop, steps of two loops",
     true,
     0.5f,
     {0.1f, 0.4f},
     1.f,
     2,
     {4, 4},
     {"E0", "E1", "E0", "E1", "E0"}},
    {"loop, uneven big steps", true, 0.5f, {0.1f, 0.4f}, 0.3f, 6, {4, 3}},
    {"loop, event at the clip start", true, 0.5f, {0.f}, 0.25f, 4, {2}},
};

INSTANTIATE_TEST_SUITE_P(AnimatorAndLegacy, EventPasses,
                         ::testing::Combine(::testing::ValuesIn(kPasses), ::testing::Bool()),
                         [](const auto& info) {
                           return testnames::camel(std::get<0>(info.param).label) +
                                  (std::get<1>(info.param) ? "Legacy" : "Animator");
                         });

enum class Part { UPPER_BODY, CENTER_BODY, LOWER_BODY };

}  // namespace
}  // namespace animtest

// The specialization must sit outside animtest, in a namespace enclosing engine, and before
// asEnum<Part>() is used. The names follow the order of the enumerators.
template <>
struct engine::EnumNames<animtest::Part> {
  static constexpr const char* names[] = {"UPPER_BODY", "CENTER_BODY", "LOWER_BODY"};
};

namespace animtest {
namespace {

TEST_F(AnimatorFixture, EventArgumentsReachTheHandler) {
  auto c = clip(1.f, false);
  AnimationEventKey e;
  e.time = 0.2f;
  e.function = "OnAttacked3";
  e.arg.text = "Hand";
  e.arg.intValue = 7;
  e.arg.floatValue = 0.5f;
  e.arg.enumName = "LOWER_BODY";
  c->events.push_back(e);
  controller->addState("Attack", c);
  build();
  std::optional<Part> part;
  AnimationEventArg got;
  recorder->on("OnAttacked3", [&](const AnimationEventArg& a) {
    got = a;
    part = a.asEnum<Part>();
  });
  steps(30, 1.f / 60);
  EXPECT_EQ(got.text, "Hand");
  EXPECT_EQ(got.intValue, 7);
  EXPECT_FLOAT_EQ(got.floatValue, 0.5f);
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(*part, Part::LOWER_BODY);
  // A name that is not in the table gives an empty optional, not a default enumerator.
  AnimationEventArg unknown;
  unknown.enumName = "ELBOW";
  EXPECT_FALSE(unknown.asEnum<Part>().has_value());
}

TEST_F(AnimatorFixture, TheFirstEnabledReceiverThatHandlesAnEventTakesIt) {
  controller->addState("Clip", clip(1.f, false, {{0.1f, "Hit"}, {0.2f, "Miss"}}));
  build();
  recorder->handleAll = false;  // declines what it has no handler for
  recorder->on("Hit", [](const AnimationEventArg&) {});
  auto& second = hero->addComponent<EventRecorder>();
  auto& disabled = hero->addComponent<EventRecorder>();
  // Ahead of the others in the list but switched off.
  disabled.setEnabled(false);
  steps(20, 1.f / 60);
  EXPECT_EQ(second.count("Hit"), 0);  // the first took it
  EXPECT_EQ(second.count("Miss"), 1);
  EXPECT_TRUE(disabled.seen.empty());
}

TEST_F(AnimatorFixture, AHandlerMayChangeStateOrDestroyTheObject) {
  // Both events share one time, so "Kill" must still arrive after "Go" has left state A. From then
  // on hero, animator and recorder dangle, so the check asks the scene by name.
  controller->addState("A", clip(1.f, false, {{0.1f, "Go"}, {0.1f, "Kill"}}));
  controller->addState("B", clip(1.f, true));
  build();
  recorder->on("Go", [&](const AnimationEventArg&) { animator->play("B"); });
  recorder->on("Kill", [&](const AnimationEventArg&) { engine.destroyImmediate(*hero); });
  steps(10, 1.f / 60);  // no crash, no use after the object is gone
  EXPECT_EQ(engine.scenes().activeScene()->find("Hero"), nullptr);
}

}  // namespace
}  // namespace animtest
