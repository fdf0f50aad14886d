/*
 * Plays feedback elements through a FeedbackPlayer and checks when they fire, what they change and
 * that they put it back. Sounds, haptics and shakes reach the fixture's services, which note them
 * with their times in the journal; scale punches and material flashes are read off the hero and
 * its FakeMaterial children. An element without a delay acts inside playFeedbacks() itself, and
 * later ones act as frames are stepped. Ending, stopping, replaying or deactivating must leave no
 * trace of an effect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FeedbackTestSupport.h"
#include "engine/feedback/CameraShakeFeedback.h"
#include "engine/feedback/HapticFeedback.h"
#include "engine/feedback/MaterialFlashFeedback.h"
#include "engine/feedback/ScalePunchFeedback.h"
#include "engine/feedback/SoundFeedback.h"

namespace fbtest {
namespace {

// Also the timing tolerance: an element fires on the first frame at or after its due time, so it
// can be up to one frame late.
constexpr float kFrame = 1.f / 60;

// Adds a sound that the journal shows as "sound name 100", with 100 for the full volume it has by
// default.
SoundFeedback& addSound(FeedbackPlayer& p, const char* name, float delay) {
  auto& s = p.add<SoundFeedback>(delay);
  s.sound = name;
  return s;
}

TEST_F(FeedbackFixture, TogetherEveryElementWaitsOnlyItsOwnDelay) {
  addSound(player, "a", 0.f);
  player.add<HapticFeedback>(0.1f).preset = "Light";
  auto& shake = player.add<CameraShakeFeedback>(0.2f);
  shake.shake.camera = "Normal";
  // Taken before playing, as the engine's clock does not begin at zero for this test's purposes;
  // all times below are relative to it.
  const float start = now();
  player.playFeedbacks();
  EXPECT_EQ(journal.order(), std::vector<std::string>{"sound a 100"});  // at once, inside the call
  runFor(0.5f);
  ASSERT_EQ(journal.order(),
            (std::vector<std::string>{"sound a 100", "haptic Light", "shake Normal"}));
  EXPECT_NEAR(journal.timeOf("haptic Light") - start, 0.1f, kFrame);
  EXPECT_NEAR(journal.timeOf("shake Normal") - start, 0.2f, kFrame);
  EXPECT_GE(journal.timeOf("haptic Light") - start, 0.1f - 1e-4f);  // never early
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(FeedbackFixture, InOrderEachElementWaitsForThePreviousToEnd) {
  player.order = FeedbackOrder::InOrder;
  auto& shake = player.add<CameraShakeFeedback>(0.f);
  shake.shake.duration = 0.3f;
  addSound(player, "b", 0.1f);
  player.add<HapticFeedback>(0.f).preset = "Heavy";
  // Shake 0.3 s + the sound's delay of 0.1 s = 0.4 s. The sound and the haptic add no time of
  // their own.
  EXPECT_FLOAT_EQ(player.totalDuration(), 0.4f);
  const float start = now();
  player.playFeedbacks();
  // At 0.35 s the shake is over, but the sound's delay, which began at 0.3 s, still has 0.05 s to
  // go.
  runFor(0.35f);
  EXPECT_EQ(journal.order(), std::vector<std::string>{"shake "});
  runFor(0.1f);
  ASSERT_EQ(journal.order(), (std::vector<std::string>{"shake ", "sound b 100", "haptic Heavy"}));
  EXPECT_NEAR(journal.timeOf("sound b 100") - start, 0.4f, kFrame);
  // Same time as the sound: it has no delay, and the sound before it counts as ended at once.
  EXPECT_NEAR(journal.timeOf("haptic Heavy") - start, 0.4f, kFrame);
}

TEST_F(FeedbackFixture, DelaysStretchWithTheTimeScaleUnlessUnscaled) {
  addSound(player, "late", 0.2f);
  engine.time().setTimeScale(0.5f);
  player.playFeedbacks();
  engine.run(0.3f, kFrame);  // 0.15 s of game time
  EXPECT_TRUE(journal.entries.empty());
  // 0.45 s in total at half speed is 0.225 s of game time, just past the 0.2 s delay.
  engine.run(0.15f, kFrame);
  EXPECT_EQ(journal.entries.size(), 1u);

  journal.entries.clear();
  player.unscaledTime = true;
  player.playFeedbacks();
  // 0.22 s passes the delay in real time, while game time has moved only 0.11 s; the entry shows
  // that the time scale is ignored.
  engine.run(0.22f, kFrame);
  EXPECT_EQ(journal.entries.size(), 1u);
}

TEST_F(FeedbackFixture, AScalePunchWobblesAndEndsExactlyWhereItBegan) {
  hero.transform().setLocalScale(glm::vec3(1.25f));
  auto& punch = player.add<ScalePunchFeedback>();
  punch.punch = glm::vec3(0.5f);
  punch.length = 0.4f;
  player.playFeedbacks();
  runFor(0.05f);
  EXPECT_GT(hero.transform().localScale().x, 1.4f);
  // Something else grows the hero meanwhile: that change is kept.
  hero.transform().setLocalScale(hero.transform().localScale() + glm::vec3(1.f));
  runFor(0.5f);
  EXPECT_FLOAT_EQ(hero.transform().localScale().x, 2.25f);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(FeedbackFixture, StoppingOrReplayingUndoesWhatIsRunning) {
  auto& punch = player.add<ScalePunchFeedback>();
  punch.length = 1.f;
  addSound(player, "never", 0.5f);
  player.playFeedbacks();
  runFor(0.1f);
  EXPECT_NE(hero.transform().localScale().x, 1.f);
  player.playFeedbacks();  // restart: the running punch is taken back first
  runFor(0.1f);
  player.stopFeedbacks();
  // Checked before another frame runs, so stopping itself has to put the scale back.
  EXPECT_FLOAT_EQ(hero.transform().localScale().x, 1.f);
  // Runs past the sound's 0.5 s delay counted from either play, so a wait left over from the first
  // or the second would show up in the journal.
  runFor(1.f);
  EXPECT_TRUE(journal.entries.empty());

  player.playFeedbacks();
  runFor(0.1f);
  hero.setActive(false);  // switching off cuts the sequence short
  // No frame has run since the hero was switched off, so the punch is taken back within
  // setActive().
  EXPECT_FLOAT_EQ(hero.transform().localScale().x, 1.f);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(FeedbackFixture, AFlashHoldsFadesAndRestoresEveryMaterial) {
  auto& body = engine.scenes()
                   .activeScene()
                   ->createObject("Body", &hero.transform())
                   .addComponent<FakeMaterial>();
  auto& hat = engine.scenes()
                  .activeScene()
                  ->createObject("Hat", &hero.transform())
                  .addComponent<FakeMaterial>();
  // The hat starts with a value of its own and the body with none, so the two must end
  // differently: the hat at 0.2, the body at 0.
  hat.floats["_FillAmount"] = 0.2f;
  auto& flash = player.add<MaterialFlashFeedback>();
  flash.includeChildren = true;
  flash.value = 0.6f;
  flash.hold = 0.3f;
  flash.fadeOut = 0.2f;
  player.playFeedbacks();
  EXPECT_FLOAT_EQ(body.floats["_FillAmount"], 0.6f);
  EXPECT_FLOAT_EQ(hat.floats["_FillAmount"], 0.6f);
  runFor(0.4f);  // halfway through the fade
  // 0.1 s into a fade of 0.2 s, the hat is midway between the flash and its own value: (0.6 + 0.2)
  // / 2 = 0.4.
  EXPECT_NEAR(hat.floats["_FillAmount"], 0.4f, 0.03f);
  runFor(0.2f);
  EXPECT_FLOAT_EQ(body.floats["_FillAmount"], 0.f);
  EXPECT_FLOAT_EQ(hat.floats["_FillAmount"], 0.2f);
}

TEST_F(FeedbackFixture, AFlashOnNamedTargetsLeavesTheOthersAlone) {
  auto& scene = *engine.scenes().activeScene();
  auto& body = scene.createObject("Body", &hero.transform()).addComponent<FakeMaterial>();
  auto& hat = scene.createObject("Hat", &hero.transform());
  auto& brim = scene.createObject("Brim", &hat.transform()).addComponent<FakeMaterial>();
  auto& arm = scene.createObject("Arm", &hero.transform()).addComponent<FakeMaterial>();
  auto& flash = player.add<MaterialFlashFeedback>();
  flash.includeChildren = true;
  flash.value = 0.6f;
  flash.hold = 0.3f;
  // Ends on the element's restore value, left at its default here, instead of on what each
  // material had before.
  flash.hasRestore = true;
  // Named targets replace the hero as the starting point. The brim is not listed but lies under
  // the hat, so includeChildren brings it in; the arm is only under the hero and stays out.
  flash.targets = {body.gameObject().ref(), hat.ref()};
  player.playFeedbacks();
  EXPECT_FLOAT_EQ(body.floats["_FillAmount"], 0.6f);
  EXPECT_FLOAT_EQ(brim.floats["_FillAmount"], 0.6f);
  // Asks for the entry itself, as reading it with [] would create it. The arm must not have been
  // written at all, not even with 0.
  EXPECT_EQ(arm.floats.count("_FillAmount"), 0u);
  // The list may change between plays; the running flash still ends on what it touched.
  flash.targets = {body.gameObject().ref()};
  runFor(0.4f);
  EXPECT_FLOAT_EQ(brim.floats["_FillAmount"], 0.f);
  player.playFeedbacks();
  EXPECT_FLOAT_EQ(body.floats["_FillAmount"], 0.6f);
  // The second play reads the shortened list, so the brim keeps the 0 that the first flash left.
  EXPECT_FLOAT_EQ(brim.floats["_FillAmount"], 0.f);
}

TEST_F(FeedbackFixture, AFlashEndsOnTheFrameItsTimeIsUp) {
  auto& body = engine.scenes()
                   .activeScene()
                   ->createObject("Body", &hero.transform())
                   .addComponent<FakeMaterial>();
  auto& flash = player.add<MaterialFlashFeedback>();
  flash.includeChildren = true;
  flash.value = 0.6f;
  flash.hold = 0.3f;
  flash.hasRestore = true;
  // Frame times add up to a hair under 0.3 s in float; the flash still ends on that frame.
  for (const float dt : {0.02f, 1.f / 60.f, 0.1f}) {
    SCOPED_TRACE(dt);
    player.playFeedbacks();
    // Gives 15, 18 and 3 frames. Rounding matters, since the float quotient can fall just under a
    // whole number and a plain cast would then drop a frame.
    const int frames = int(std::lround(0.3f / dt));
    // Stops one frame short, so the flash must still be on; the single step after the check has to
    // end it.
    for (int i = 0; i + 1 < frames; ++i) engine.step(dt);
    EXPECT_FLOAT_EQ(body.floats["_FillAmount"], 0.6f);
    engine.step(dt);
    EXPECT_FLOAT_EQ(body.floats["_FillAmount"], 0.f);
    EXPECT_FALSE(player.isPlaying());
  }
}

TEST_F(FeedbackFixture, MissingServicesAndTargetsAreSkipped) {
  // Must come before playing, so that the elements find no service when they look for one.
  FeedbackServices::clear();  // this game has none
  player.add<CameraShakeFeedback>();
  addSound(player, "x", 0.f);
  player.add<HapticFeedback>().preset = "Light";
  player.add<MaterialFlashFeedback>();  // nothing on the hero draws
  player.playFeedbacks();
  runFor(0.5f);
  EXPECT_TRUE(journal.entries.empty());

  // A service that was a destroyed component reads as gone.
  struct ShakerComponent : Component, ICameraShaker {
    int shakes = 0;
    void shake(const CameraShake&) override { ++shakes; }
  };
  auto& cam =
      engine.scenes().activeScene()->createObject("Cameras").addComponent<ShakerComponent>();
  // shared_from_this() gives a pointer to the base type, so it is cast back to reach the
  // ICameraShaker side of the component.
  FeedbackServices::setCameraShaker(
      std::static_pointer_cast<ShakerComponent>(cam.shared_from_this()));
  // The same elements as before now find a shaker, so the service is looked up at play time, not
  // when the element is added. The others are still skipped.
  player.playFeedbacks();
  EXPECT_EQ(cam.shakes, 1);
  engine.destroy(cam.gameObject());
  // Destruction happens at the end of this frame; afterwards the service must read as null rather
  // than hand out the destroyed component.
  engine.step(kFrame);
  EXPECT_EQ(FeedbackServices::cameraShaker(), nullptr);
}

}  // namespace
}  // namespace fbtest
