/*
 * Plays named clips on a chest with a hinged lid through the LegacyAnimation component and checks
 * time, pose and events. The fixture builds one clip that runs once and one that loops, and the
 * tests advance the engine in fixed 1/60 s steps so that times can be worked out by counting.
 */
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/animation/LegacyAnimation.h"

namespace animtest {
namespace {

struct Legacy : ::testing::Test {
  Engine engine;
  GameObject& chest = engine.scenes().activeScene()->createObject("Chest");
  // A child of the chest, because the curve's path "Lid" is looked up from the object that holds
  // the player.
  GameObject& lid = engine.scenes().activeScene()->createObject("Lid", &chest.transform());
  EventRecorder& recorder = chest.addComponent<EventRecorder>();
  LegacyAnimation& player = chest.addComponent<LegacyAnimation>();

  Legacy() {
    auto open = clip(1.f, false, {{0.5f, "Opened"}});
    open->setName("Open");
    addCurve(*open, "Lid", CurveProperty::Rotation, {{0.f, {0, 0, 0}}, {1.f, {-90, 0, 0}}});
    auto shine = clip(0.5f, true, {{0.25f, "Sparkle"}});
    shine->setName("Shine");
    player.addClip(open);
    player.addClip(shine);
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) engine.step(1.f / 60);
  }
};

TEST_F(Legacy, PlaysANamedClipToItsEndAndStops) {
  player.playAutomatically = false;
  ASSERT_TRUE(player.play("Open"));
  EXPECT_TRUE(player.isPlaying("Open"));
  steps(30);
  ASSERT_NE(player.state("Open"), nullptr);
  // 30 steps of 1/60 s are 0.5 s, half of the clip. The lid is halfway to -90 degrees; the angle
  // is measured without sign, hence 45.
  EXPECT_NEAR(player.state("Open")->time, 0.5, 1e-4);
  EXPECT_NEAR(player.state("Open")->normalizedTime(), 0.5f, 1e-4f);
  EXPECT_NEAR(glm::degrees(glm::angle(lid.transform().localRotation())), 45.f, 0.5f);
  // 62 steps in total are about 1.03 s, just past the end. The clip's time goes back to 0, but the
  // lid keeps its last pose.
  steps(32);
  EXPECT_FALSE(player.isPlaying("Open"));
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.state("Open")->time, 0.0);
  EXPECT_NEAR(glm::degrees(glm::angle(lid.transform().localRotation())), 90.f, 0.5f);
  EXPECT_EQ(recorder.count("Opened"), 1);
}

TEST_F(Legacy, PlayingAnotherClipStopsTheFirstAndLoopsRepeat) {
  player.playAutomatically = false;
  player.play("Open");
  steps(10);
  player.play("Shine");
  EXPECT_FALSE(player.isPlaying("Open"));
  // One second covers two rounds of the 0.5 s loop, with "Sparkle" at 0.25 and 0.75 s. "Open" was
  // cut off after 10 steps, about 0.17 s, before its event at 0.5 s.
  steps(60);
  EXPECT_TRUE(player.isPlaying("Shine"));
  EXPECT_EQ(recorder.count("Sparkle"), 2);
  EXPECT_EQ(recorder.count("Opened"), 0);
  EXPECT_FALSE(player.play("Missing"));
}

TEST_F(Legacy, PlaysTheDefaultClipAtStartWhenAsked) {
  // Set before the first step, since that is when the component starts and picks its clip.
  player.defaultClip = "Shine";
  steps(1);
  EXPECT_TRUE(player.isPlaying("Shine"));
}

}  // namespace
}  // namespace animtest
