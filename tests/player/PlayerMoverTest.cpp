/*
 * Checks how the hero moves: steering by touch or mouse, running forward, timed speed changes,
 * lane changes, jumps and the steering hint. Each test builds a fresh HeroWorld, feeds input
 * events or calls the mover directly, then steps frames of 0.02 s and reads the position back.
 * Pushed input takes effect only when a frame runs, so each push is followed by a step or a run.
 * Steering converts pixels into x by a factor of 0.3 x 0.02, or 0.006 per pixel, which most of the
 * expected positions follow from.
 */
#include "player/HeroWorld.h"
#include "player/HoldAndDrag.h"

namespace {

using engine::input::InputEvent;
using engine::input::MouseButton;

float heroX(HeroWorld& w) { return w.hero->transform().position().x; }

TEST(PlayerMoverTest, SteeringMovesByPixelsTimesRatioTimesFrameTime) {
  HeroWorld w;
  w.startRunning();
  w.drag(500.f, 100.f, 1);  // 100 px x 0.3 x 0.02 s
  EXPECT_NEAR(heroX(w), 0.6f, 1e-4f);
  // The pixel amount applies per frame, so two frames of -50 give 2 x -0.3 and bring the hero back
  // to the centre.
  w.drag(500.f, -50.f, 2);
  EXPECT_NEAR(heroX(w), 0.f, 1e-4f);
}

TEST(PlayerMoverTest, SteeringStopsAtTheTrackEdges) {
  struct Case {
    float pixelsPerFrame, edge;
  };
  for (const Case c : {Case{400.f, 1.5f}, Case{-400.f, -1.5f}}) {
    HeroWorld w;
    w.startRunning();
    float extreme = 0.f;
    glm::vec2 p{500.f, 500.f};
    // The finger goes down in a frame of its own, so the first move is measured from a known
    // starting point.
    w.input->push(InputEvent::touchDown(1, p));
    w.step();
    for (int i = 0; i < 30; ++i) {
      p.x += c.pixelsPerFrame;
      w.input->push(InputEvent::touchMove(1, p));
      w.step();
      // Remembers the farthest position of any frame. Each frame asks for 400 x 0.006 = 2.4, well
      // past the edge at 1.5, so an overshoot corrected a frame later would still be caught.
      extreme = c.edge > 0 ? std::max(extreme, heroX(w)) : std::min(extreme, heroX(w));
    }
    EXPECT_NEAR(extreme, c.edge, 1e-4f);
    EXPECT_NEAR(heroX(w), c.edge, 1e-4f);
  }
}

TEST(PlayerMoverTest, MouseDragsSteerOnTheDesktop) {
  HeroWorld w;
  w.startRunning();
  w.input->push(InputEvent::mouseDown(MouseButton::Left, {300.f, 300.f}));
  w.step();
  w.input->push(InputEvent::mouseMove({400.f, 300.f}));
  w.step();
  EXPECT_NEAR(heroX(w), 0.6f, 1e-4f);
  for (int i = 0; i < 20; ++i) {
    w.input->push(InputEvent::mouseMove({400.f + 300.f * float(i + 1), 300.f}));
    w.step();
  }
  EXPECT_NEAR(heroX(w), 1.5f, 1e-4f);
  // The release is followed by a long move to the left. If the mouse were still followed, the hero
  // would leave the right edge at once.
  w.input->push(InputEvent::mouseUp(MouseButton::Left, {0.f, 300.f}));
  w.step();
  w.input->push(InputEvent::mouseMove({-3000.f, 300.f}));
  w.step();
  EXPECT_NEAR(heroX(w), 1.5f, 1e-4f);  // released: no longer followed
}

TEST(PlayerMoverTest, NothingMovesBeforeTheTap) {
  HeroWorld w;
  w.run(0.5f);
  w.drag(500.f, 100.f, 3);
  EXPECT_NEAR(heroX(w), 0.f, 1e-4f);
  EXPECT_NEAR(w.hero->transform().position().z, 0.f, 1e-3f);
}

TEST(PlayerMoverTest, RunsAfterTheIdleToRunPause) {
  HeroWorld w;
  w.run(0.3f);
  w.tapToPlay();
  EXPECT_EQ(w.animator().LastRequestedAnimation(), "Idle_To_Run");
  w.run(0.4f);
  EXPECT_NEAR(w.hero->transform().position().z, 0.f, 0.05f);  // idleToRunAnimDuration is 0.5 s
  // Taken 0.4 s after the tap, with 0.1 s of the pause left. Of the next 1.2 s the hero therefore
  // runs 1.1 s, which is 16.5 units at speed 15.
  const float z0 = w.hero->transform().position().z;
  w.run(0.2f);
  w.run(1.f);
  EXPECT_NEAR(w.hero->transform().position().z - z0, 15.f * 1.1f, 0.6f);
}

TEST(PlayerMoverTest, TimedSpeedChangesOnlyEverEndLater) {
  HeroWorld w;
  w.startRunning();
  auto& m = w.mover();
  const float t0 = w.now();
  m.ChangeMovementSpeed(0.5f, 3.f, true);
  EXPECT_FLOAT_EQ(m.CurrentMovementSpeed(), 7.5f);
  EXPECT_FLOAT_EQ(w.animator().RunningAnimationMultiplier(), 0.5f);
  w.run(1.f);
  // One second has passed, so these 2 s also end at t0 + 3 and the end time does not move. The
  // speed becomes 15 x 0.8 = 12; compounding would have given 7.5 x 0.8 = 6. The 5 s change below
  // does reach further and moves the end.
  m.ChangeMovementSpeed(0.8f, 2.f, false);
  EXPECT_NEAR(m.RunningSpeedBackToNormalTime(), t0 + 3.f, 1e-4f);
  EXPECT_FLOAT_EQ(m.CurrentMovementSpeed(), 12.f);  // from the normal speed, not compounded
  m.ChangeMovementSpeed(0.8f, 5.f, false);
  EXPECT_NEAR(m.RunningSpeedBackToNormalTime(), w.now() + 5.f, 1e-4f);
  w.run(5.1f);
  EXPECT_FALSE(m.HasTimedSpeedChange());
  EXPECT_FLOAT_EQ(m.CurrentMovementSpeed(), 15.f);
  EXPECT_FLOAT_EQ(w.animator().RunningAnimationMultiplier(), 1.f);
}

TEST(PlayerMoverTest, AnUntimedSpeedChangeStays) {
  HeroWorld w;
  w.startRunning();
  // A negative duration sets no end time. With the last argument false the running animation keeps
  // its normal rate although the hero moves at half speed.
  w.mover().ChangeMovementSpeed(0.5f, -100.f, false);
  w.run(10.f);
  EXPECT_FLOAT_EQ(w.mover().CurrentMovementSpeed(), 7.5f);
  EXPECT_FLOAT_EQ(w.animator().RunningAnimationMultiplier(), 1.f);
  const float z = w.hero->transform().position().z;
  w.run(1.f);
  EXPECT_NEAR(w.hero->transform().position().z - z, 7.5f, 0.3f);
}

TEST(PlayerMoverTest, ForcedLaneChanges) {
  struct Case {
    int target;
    float lock;
    int laneAfter;
  };
  // Lane 2 does not exist, so the lane stays 0, but the input is locked all the same. A valid
  // change updates CurrentLane while x stays at 0, which is why the drag after the lock ends at
  // 0.6 in each case.
  for (const Case c : {Case{2, 1.f, 0}, Case{1, 0.5f, 1}, Case{-1, 0.5f, -1}}) {
    HeroWorld w;
    w.startRunning();
    w.mover().ChangeLaneByForced(c.target, c.lock);
    EXPECT_EQ(w.mover().CurrentLane, c.laneAfter);
    EXPECT_TRUE(w.mover().IsInputLocked());
    w.drag(500.f, 100.f, 1);
    EXPECT_NEAR(heroX(w), 0.f, 1e-4f);  // locked
    w.run(c.lock);
    EXPECT_FALSE(w.mover().IsInputLocked());
    w.drag(500.f, 100.f, 1);
    EXPECT_NEAR(heroX(w), 0.6f, 1e-4f);
  }
}

TEST(PlayerMoverTest, DragsAreIgnoredWhileDead) {
  HeroWorld w;
  w.startRunning();
  w.pc->TakeFatalDamage(DYING_TYPE::FORCED_BACK);
  w.step();
  // The game still counts as running here, so it is the death itself that blocks the drag and not
  // a change of game state.
  ASSERT_EQ(w.gm->CurrentGameState(), GAME_STATE::INGAME);  // the knock-back takes 2 s
  w.drag(500.f, 100.f, 3);
  EXPECT_NEAR(heroX(w), 0.f, 1e-4f);
}

TEST(PlayerMoverTest, AFingerLiftedDuringALockDoesNotKeepSteeringAfterIt) {
  HeroWorld w;
  w.startRunning();
  glm::vec2 p{500.f, 500.f};
  w.input->push(InputEvent::touchDown(1, p));
  w.step();
  p.x += 50.f;
  w.input->push(InputEvent::touchMove(1, p));
  w.step();
  const float x = heroX(w);
  EXPECT_NEAR(x, 0.3f, 1e-4f);
  w.mover().LockInputTemporarily(0.2f);
  // The release arrives while input is locked. It must still be noticed, or the hero would go on
  // following a finger that is no longer there.
  w.input->push(InputEvent::touchUp(1, p));
  w.run(0.5f);  // the lock ends with no finger down
  EXPECT_NEAR(heroX(w), x, 1e-4f);
}

TEST(PlayerMoverTest, JumpsRiseAndLand) {
  HeroWorld w;
  w.startRunning();
  w.mover().OnTryingToJump(12.f, false, 0.f, 0.4f, 0.5f);
  EXPECT_TRUE(w.mover().IsJumping());
  EXPECT_FALSE(w.animator().IsGrounded());
  EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::JUMPING_CAMERA);
  w.run(0.2f);
  EXPECT_GT(w.hero->transform().position().y, 1.f);
  w.run(0.4f);
  EXPECT_EQ(w.cams->CurrentCamera(), TARGET_CAMERA::NORMAL_CAMERA);  // rising time + 0.1 s
  w.run(0.6f);
  EXPECT_FALSE(w.mover().IsJumping());
  EXPECT_TRUE(w.mover().IsGrounded());
  EXPECT_TRUE(w.animator().IsGrounded());
  EXPECT_NEAR(w.hero->transform().position().y, 0.f, 0.1f);
}

TEST(PlayerMoverTest, TheHintHidesOnceTheHeroLeavesTheCentre) {
  HeroWorld w;
  auto& hintObj = w.engine.scenes().activeScene()->createObject("Hold And Drag");
  auto& hint = hintObj.addComponent<HoldAndDrag>();
  w.startRunning();
  w.run(1.f);
  EXPECT_FALSE(hint.IsHiding());
  // One pixel moves the hero by 0.006, and that already hides the hint; a second of running
  // straight ahead did not. The object is switched off only after a short delay.
  w.drag(500.f, 1.f, 1);  // 6 mm
  EXPECT_TRUE(hint.IsHiding());
  w.run(0.6f);
  EXPECT_FALSE(hintObj.activeSelf());
}

}  // namespace
