/*
 * Plays feedback sequences through a FeedbackPlayer and checks how the sound manager's switches
 * gate them. Haptics go to a recorder that notes the preset names it is given, and sounds go to
 * the silent back-end's log. Players belong to the engine of the current run, so they have to be
 * created after the last restart().
 */
#include "SoundWorld.h"
#include "audio/AudioTypes.h"
#include "audio/VibrateFeedBack.h"
#include "engine/core/Content.h"
#include "engine/core/ContentError.h"
#include "engine/core/TypeRegistry.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackServices.h"
#include "engine/feedback/FeedbackTypes.h"
#include "engine/feedback/SoundFeedback.h"

using namespace engine::feedback;

namespace {

struct RecordingHaptics : IHaptics {
  std::vector<std::string> played;
  void play(std::string_view preset) override { played.emplace_back(preset); }
};

struct Vibration : SoundWorld {
  std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
  // The SoundWorld constructor runs first, so the engine already exists when the device is set.
  Vibration() { FeedbackServices::setHaptics(haptics); }
  FeedbackPlayer& player(HapticType type) {
    auto& p = engine->scenes().activeScene()->createObject("Hero").addComponent<FeedbackPlayer>();
    p.add<VibrateFeedBack>().hapticType = type;
    return p;
  }
};

}  // namespace

TEST_F(Vibration, VibrateFeedBackPlaysOnlyWhileVibrationIsOn) {
  sound->SetVibrationOn();
  restart();  // vibration is off after every restart, whatever was chosen before
  FeedbackServices::setHaptics(haptics);  // the new run's engine is told of the device again
  auto& heavy = player(HapticType::HeavyImpact);
  heavy.playFeedbacks();
  EXPECT_TRUE(haptics->played.empty());
  sound->SetVibrationOn();
  heavy.playFeedbacks();
  player(HapticType::Selection).playFeedbacks();
  sound->SetVibrationOff();
  heavy.playFeedbacks();
  // Of the three plays of heavy, the middle one falls while vibration is on, so it appears once.
  EXPECT_EQ(haptics->played, (std::vector<std::string>{"HeavyImpact", "Selection"}));
}

TEST_F(Vibration, ContentNamesThePresetAndAWrongNameIsReportedWithItsField) {
  registerAudioTypes(engine->types());
  engine::feedback::registerFeedbackTypes(engine->types());
  auto good = engine::parseTemplate("Hero", "hero.json", R"({"object": {"name": "Hero",
    "components": [{"type": "FeedbackPlayer", "feedbacks": [
      {"kind": "VibrateFeedBack", "hapticType": "MediumImpact", "delay": 0.1}]}]}})");
  auto& hero = engine::instantiate(*good);
  auto* p = hero.getComponent<FeedbackPlayer>();
  ASSERT_NE(p, nullptr);
  auto* vibrate = dynamic_cast<VibrateFeedBack*>(p->feedbacks.at(0).element.get());
  ASSERT_NE(vibrate, nullptr);
  EXPECT_EQ(vibrate->hapticType, HapticType::MediumImpact);
  sound->SetVibrationOn();
  p->playFeedbacks();
  // Ten frames are 0.2 s, enough to pass the 0.1 s delay given in the JSON.
  frames(10);
  EXPECT_EQ(haptics->played, (std::vector<std::string>{"MediumImpact"}));

  auto bad = engine::parseTemplate("Bad", "bad.json", R"({"object": {"name": "Bad",
    "components": [{"type": "FeedbackPlayer", "feedbacks": [
      {"kind": "VibrateFeedBack", "hapticType": "Rumbly"}]}]}})");
  try {
    // The template is parsed outside the try block: the bad preset name is expected to be found
    // when the feedback is built, and the message must name the field.
    engine::instantiate(*bad);
    FAIL() << "an unknown preset was read";
  } catch (const engine::ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("hapticType"), std::string::npos) << e.what();
  }
}

TEST_F(Vibration, FeedbackSoundsPlayAsEffectsAndFollowTheEffectsSwitch) {
  // The sound manager is the feedback sequences' sound player.
  auto& p = engine->scenes().activeScene()->createObject("Hit").addComponent<FeedbackPlayer>();
  auto& s = p.add<SoundFeedback>();
  s.sound = "enemies_hit";
  s.volume = 0.5f;
  p.playFeedbacks();
  ASSERT_EQ(oneShotVolumes("enemies_hit").size(), 1u);
  // The feedback's 0.5 is multiplied by the 0.7 of ordinary effects, giving 0.35 with the
  // catalogue's volume of 1.
  EXPECT_NEAR(oneShotVolumes("enemies_hit")[0], 0.5f * 0.7f, 1e-5);
  sound->SetStatusEffectOff();
  p.playFeedbacks();
  EXPECT_EQ(oneShotVolumes("enemies_hit").size(), 1u);
}
