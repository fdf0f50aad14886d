/*
 * Builds feedback players from JSON and checks that their elements arrive with the right types and
 * fields, survive copying and can be played. The text is parsed into a template, which is
 * instantiated into an object; a second object is then copied from the first. The malformed cases
 * go the same way, but must fail at instantiation with a ContentError that names the field.
 * Element kinds have to be registered with the engine's types before anything is instantiated.
 */
#include <gtest/gtest.h>

#include "FeedbackTestSupport.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/feedback/FeedbackKinds.h"
#include "engine/feedback/FeedbackTypes.h"
#include "engine/feedback/MaterialFlashFeedback.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/feedback/SoundFeedback.h"
#include "support/TestNames.h"

namespace fbtest {
namespace {

// A game-side element kind, as the sound manager adds its vibration feedback.
struct VibrateLikeFeedback : FeedbackElement {
  std::string hapticType;
  void reflect(FieldIO& io) override {
    // The fields shared by all elements come from the base; leaving out this call would lose them
    // for this kind. The same function serves both reading JSON and copying.
    FeedbackElement::reflect(io);
    field(io, "hapticType", hapticType);
  }
  void play(FeedbackContext&) override {
    // With no haptics service set, the element does nothing.
    if (auto h = FeedbackServices::haptics()) h->play("vibrate " + hapticType);
  }
};

// The delays and durations add up to 0.1 + 0.2 + 0.3 + 0.3 = 0.9 s in order, so the one second the
// test runs is enough to reach the last element.
const char* kHero = R"({"object": {"name": "Hero", "children": [{"name": "Model"}],
  "components": [{"type": "FeedbackPlayer", "order": "InOrder", "feedbacks": [
    {"kind": "Sound", "sound": "slash", "volume": 0.5},
    {"kind": "ScalePunch", "delay": 0.1, "target": {"object": "Model"}, "punch": [0.3, 0.3, 0.3], "duration": 0.2},
    {"kind": "MaterialFlash", "property": "_FillAmount", "value": 0.6, "duration": 0.3, "restoreValue": 0},
    {"kind": "CameraShake", "camera": "Normal", "intensity": 5, "frequency": 5, "duration": 0.3},
    {"kind": "VibrateLike", "hapticType": "HeavyImpact"}]}]}})";

struct Content : FeedbackFixture {
  Content() {
    registerFeedbackTypes(engine.types());
    // Added on top of the built-in kinds; without it the last element of kHero would be of an
    // unknown kind.
    FeedbackKinds::add<VibrateLikeFeedback>(engine.types(), "VibrateLike");
  }
};

TEST_F(Content, ElementsOfEveryKindReadAndSurviveCopying) {
  auto t = parseTemplate("Hero", "hero.json", kHero);
  auto& original = instantiate(*t);
  // The copy is made from the live object, not the template, so every field has to be written out
  // and read back correctly.
  auto& copy = instantiate(original);  // through the fields' writer
  for (GameObject* g : {&original, &copy}) {
    auto* p = g->getComponent<FeedbackPlayer>();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->feedbacks.size(), 5u);
    EXPECT_EQ(p->order, FeedbackOrder::InOrder);
    auto* s = dynamic_cast<SoundFeedback*>(p->feedbacks[0].element.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sound, "slash");
    auto* punch = dynamic_cast<ScalePunchFeedback*>(p->feedbacks[1].element.get());
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(punch->target.get(),
              &g->transform().find("Model")->gameObject());  // inside its own copy
    EXPECT_FLOAT_EQ(punch->delay, 0.1f);
    auto* flash = dynamic_cast<MaterialFlashFeedback*>(p->feedbacks[2].element.get());
    ASSERT_NE(flash, nullptr);
    // The restore value in the JSON is 0, so it is the presence of the field that counts, not its
    // value.
    EXPECT_TRUE(flash->hasRestore);
    EXPECT_FALSE(flash->isColor);
  }
  // Only the copy plays, so entries appear once. The volume of 0.5 is logged as 50, and the punch
  // and the flash write nothing to the journal.
  copy.getComponent<FeedbackPlayer>()->playFeedbacks();
  runFor(1.f);
  EXPECT_EQ(journal.order(), (std::vector<std::string>{"sound slash 50", "shake Normal",
                                                       "haptic vibrate HeavyImpact"}));
}

struct Bad {
  const char* label;
  const char* feedback;
  // Text that the error message must contain, usually the path to the faulty field.
  const char* field;
};

class MalformedFeedbacks : public Content, public ::testing::WithParamInterface<Bad> {};

TEST_P(MalformedFeedbacks, NameTheirField) {
  const std::string text =
      std::string(
          R"({"object": {"name": "H", "components": [{"type": "FeedbackPlayer", "feedbacks": [)") +
      GetParam().feedback + "]}]}}";
  // Outside the try block: the text is valid JSON, and the fault is to be reported when the object
  // is built.
  auto t = parseTemplate("H", "bad.json", text);
  try {
    instantiate(*t);
    FAIL() << GetParam().label;
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().field), std::string::npos) << e.what();
  }
}

// The labels contain spaces, which gtest does not allow in test names, so they are converted
// first.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedFeedbacks,
    ::testing::Values(
        Bad{"unknown kind", R"({"kind": "Confetti"})", "FeedbackPlayer.feedbacks[0].kind"},
        Bad{"no kind", R"({"sound": "x"})", "kind"},
        Bad{"unknown field", R"({"kind": "Sound", "sond": "x"})", "feedbacks[0].sond"},
        Bad{"wrong type", R"({"kind": "ScalePunch", "punch": 2})", "feedbacks[0].punch"}),
    [](const auto& info) { return testnames::camel(info.param.label); });

}  // namespace
}  // namespace fbtest
