/*
 * Exercises the pieces of track that alter the hero's run: a ramp's flight times, speed zones and
 * a tweened platform. The tests build a TrackWorld, place an object from a content template and
 * then either let the hero run into it or call its trigger methods directly. The effects are read
 * back through the world's shared mover or from the object's transform. Tests that need movement
 * call startRunning first, since the platform stands still before it.
 */
#include "track/Jumper.h"
#include "track/ModifierTriggerers.h"
#include "track/MovementSpeedChanger.h"
#include "track/PlatformCustomMover.h"
#include "track/TrackWorld.h"

namespace {

TEST(JumperTest, TheFlightIsTimedToLandAtTheContactPoint) {
  struct Case {
    const char* name;
    float v0y, gravity, contact, speed;
    bool changingGravity;
    float rising, falling;
  };
  // Rising lasts v0y / |gravity|, and falling gets what is left of contact / speed. First case: 10
  // / 20 = 0.5 s up, 12 / 8 = 1.5 s in all, so 1.0 s down. The second has 2 / 8 = 0.25 s in all,
  // and the result stays negative instead of being clamped. The third ignores its -20 and uses the
  // mover's own gravity: 9.81 / 49.05 = 0.2 s.
  const Case cases[] = {
      {"the worked example", 10.f, -20.f, 12.f, 8.f, true, 0.5f, 1.0f},
      {"too close for the speed: negative", 10.f, -20.f, 2.f, 8.f, true, 0.5f, -0.25f},
      {"the hero's own gravity", 9.81f, -20.f, 15.f, 15.f, false, 0.2f, 0.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TrackWorld w;
    w.mover().originCustomGravity = {0.f, -49.05f, 0.f};
    w.mover().ChangeMovementSpeed(c.speed / w.mover().originMovementSpeed, -100.f, false);
    auto& j = w.spawnWith<Jumper>("Jumper", {0.f, 0.f, 60.f});
    j.v0y = c.v0y, j.customGravity = c.gravity, j.contactPointXPos = c.contact;
    j.changingGravity = c.changingGravity;
    EXPECT_NEAR(j.RisingTime(), c.rising, 1e-4f);
    EXPECT_NEAR(j.FallingTime(), c.falling, 1e-4f);
  }
}

TEST(JumperTest, ASpeedChangeComesFirstAndAForcedLaneLocksSteeringForTheWholeFlight) {
  TrackWorld w;
  w.startRunning();
  auto& j = w.spawnWith<Jumper>("Jumper", {0.f, 0.f, 60.f});
  j.changingSpeed = true, j.newMSRatio = 0.8f, j.affectDuration = 5.f;  // 12 units a second
  j.changingLane = true, j.targetLane = 1;
  j.v0y = 10.f, j.customGravity = -20.f, j.contactPointXPos = 12.f;  // 0.5 up, 1.0 - 0.5 down
  w.step();
  j.OnJumpingTriggering();
  EXPECT_NEAR(w.mover().CurrentMovementSpeed(), 12.f, 1e-4f);
  EXPECT_TRUE(w.mover().IsJumping());
  EXPECT_EQ(w.mover().CurrentLane, 1);
  EXPECT_TRUE(j.onStartJumpingVfx->gameObject().activeSelf());
  const float t0 = w.now();
  // The lock proves the order: at the new 12 units a second the flight lasts 12 / 12 = 1.0 s,
  // while at the old 15 it would end after 0.8 s and fail here.
  while (w.now() - t0 < 0.98f) {
    w.step();
    ASSERT_TRUE(w.mover().IsInputLocked()) << "at " << w.now() - t0;
  }
  w.run(0.04f);
  EXPECT_FALSE(w.mover().IsInputLocked());
}

TEST(JumperTest, RunningOntoTheRampLaunchesTheHero) {
  TrackWorld w;
  w.spawn("Jumper", {0.f, 0.f, 10.f});
  w.startRunning();
  // The peak is tracked on the way, because the hero is back on the ground by the last frame.
  float highest = 0.f;
  for (int i = 0; i < 90; ++i) {
    w.step();
    highest = std::max(highest, w.hero->transform().position().y);
  }
  EXPECT_GT(highest, 1.2f);  // 10 up against gravity 30: about 1.7 at the top
  EXPECT_TRUE(w.mover().IsGrounded());
}

TEST(SpeedZoneTest, AnAreaZoneHalvesTheSpeedInsideAndRestoresItOnTheWayOut) {
  TrackWorld w;
  w.spawn("Speed Zone", {0.f, 0.f, 14.f});  // z 12 to 16
  w.startRunning();
  float slowest = 100.f, slowestAnim = 100.f;
  // The time limit ends the loop if the hero never gets past the zone; z 20 lies beyond its far
  // edge at 16.
  while (w.hero->transform().position().z < 20.f && w.now() < 5.f) {
    w.step();
    slowest = std::min(slowest, w.mover().CurrentMovementSpeed());
    slowestAnim = std::min(slowestAnim, w.mover().CurrentRunningSpeedMultiplier());
  }
  EXPECT_FLOAT_EQ(slowest, 7.5f);
  EXPECT_FLOAT_EQ(slowestAnim, 0.5f);
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 15.f);
  EXPECT_FLOAT_EQ(w.mover().CurrentRunningSpeedMultiplier(), 1.f);
}

TEST(SpeedZoneTest, ATimedZoneDoesNothingOnTheWayOutAndOnlyTheHeroCounts) {
  TrackWorld w;
  // At z 60 the zone is far ahead of the hero, so the direct calls below are what trigger it.
  auto& zone = w.spawnWith<MovementSpeedChanger>("Speed Zone", {0.f, 0.f, 60.f});
  zone.areaEffect = false;
  zone.affectDuration = 1.f;
  w.startRunning();
  auto& enemy = w.spawn("On Way Enemy", {0.f, 0.f, 80.f});
  zone.OnTriggerEnterAlert(
      *enemy.transform().find("Body Collider")->gameObject().getComponent<engine::Collider>());
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 15.f);
  zone.OnTriggerEnterAlert(w.heroBody());
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 7.5f);
  zone.OnTriggerExitAlert(w.heroBody());
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 7.5f);
  w.run(1.05f);
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 15.f);
}

TEST(PlatformMoverTest, ThePlatformFreezesWhileTheHeroLiesDeadAndGoesOnAfterTheRevive) {
  TrackWorld w;
  auto& anchor = w.engine.scenes().activeScene()->createObject("Anchor");
  anchor.transform().setPosition({4.f, 0.f, 60.f});
  auto tpl = w.engine.assets().findTemplate("Moving Platform");
  ASSERT_TRUE(tpl);
  // Parented to the anchor, the platform starts at local height 0, whatever the anchor's place in
  // the world.
  auto& platform = engine::instantiate(*tpl, &anchor.transform());
  auto& mover = *platform.getComponent<PlatformCustomMover>();
  w.run(1.f);
  EXPECT_EQ(platform.transform().localPosition().y, 0.f);  // gated: waits for the tap
  w.startRunning();
  w.run(0.5f);
  const float rising = platform.transform().localPosition().y;
  EXPECT_GT(rising, 0.1f);

  w.pc->TakeFatalDamage(DYING_TYPE::FORCED_BACK);
  w.step();
  ASSERT_TRUE(w.pc->IsDead());
  // One more frame lets the mover react to the death before the frozen height is sampled.
  w.step();
  const float frozen = platform.transform().localPosition().y;
  EXPECT_FALSE(mover.TweenPlayer()->enabled());
  w.run(1.f);
  EXPECT_EQ(platform.transform().localPosition().y, frozen);

  w.asset<RevieEventGameEvent>("Player reviving")->Raise(RevieEvent{});
  w.run(2.3f);  // the count-down, then the player-revived channel
  ASSERT_FALSE(w.pc->IsDead());
  EXPECT_TRUE(mover.TweenPlayer()->enabled());
  EXPECT_GT(platform.transform().localPosition().y, frozen);
}

}  // namespace
