/*
 * Checks the looping hazards against the clock: cylinders, ball, axe, hammer, saws and rotator.
 * The tests build a LoopWorld, note the time, add a component with its settings in a lambda, and
 * compare its transform with values worked out from the step durations. Most go through
 * expectTimeline, which moves the one clock forward, so sample times must increase and later reads
 * see the state at the last sample. The closing tests cover the tap-to-play gate and destruction
 * in the middle of a tween.
 */
#include <cmath>
#include <vector>

#include "engine/tween/scene/SceneTweens.h"
#include "track/BouncingBall.h"
#include "track/CylinderObstacle.h"
#include "track/FlatCylinder.h"
#include "track/LoopWorld.h"
#include "track/ObstacleSawHorizontal.h"
#include "track/ObstacleSawUpDown.h"
#include "track/RotatingAxe.h"
#include "track/SingleAxisLoopRotating.h"
#include "track/VerticalHammer.h"

namespace {

using engine::tween::Ease;

// A time into the loop and what should be seen then.
struct Sample {
  // Seconds since the `start` passed to expectTimeline, not since the world's clock began.
  float t;
  float value;
};

// Runs the loop from its first frame and checks one value at each sample time (in order).
template <class Read>
void expectTimeline(LoopWorld& w, float start, const std::vector<Sample>& samples, Read read,
                    float tolerance = 1e-3f) {
  // The clock cannot go back, so a sample earlier than the one before it would be checked at the
  // wrong moment.
  for (const auto& s : samples) {
    w.runUntil(start, s.t);
    EXPECT_NEAR(read(), s.value, tolerance) << "at " << s.t << " s";
  }
}

TEST(MotionLoopTest, CylindersGoOutAndBackEveryThreeSeconds) {
  // Axis Y, 2 units in 1 s after a 0.5 s pause, then back: y is 2 from 1.5 s to 2 s and 0 again
  // from 3 s, every 3 s.
  const std::vector<Sample> samples = {{0.25f, 0.f}, {1.75f, 2.f}, {1.95f, 2.f}, {3.25f, 0.f},
                                       {3.45f, 0.f}, {4.75f, 2.f}, {6.25f, 0.f}, {7.75f, 2.f}};
  {
    LoopWorld w;
    // Taken before the component is added, so that time zero of the samples is the moment the loop
    // is created.
    const float start = w.now();
    auto& c = w.add<CylinderObstacle>("Cylinder", [](CylinderObstacle& c) {
      c.movingAxis = CylinderMovingAxis::Y;
      c.movementDistance = 2.f, c.movingTime = 1.f, c.stallTime = 0.5f;
    });
    expectTimeline(w, start, samples, [&] { return c.transform().localPosition().y; });
    EXPECT_FLOAT_EQ(c.transform().localPosition().x, 0.f);
  }
  {
    // A fresh world restarts the clock, so the same samples serve the second cylinder type. They
    // all fall inside pauses, where neither the easing nor a frame's delay affects the value.
    LoopWorld w;
    const float start = w.now();
    auto& c = w.add<FlatCylinder>("Flat", [](FlatCylinder& c) {
      c.movingAxis = FlatCylinderMovingAxis::Y;
      c.movementDistance = 2.f, c.movingTime = 1.f, c.stallTime = 0.5f;
    });
    expectTimeline(w, start, samples, [&] { return c.transform().localPosition().y; });
  }
}

TEST(MotionLoopTest, TheBouncingBallSquashesAndComesBackToUnitScale) {
  LoopWorld w;
  const float start = w.now();
  auto& ball = w.add<BouncingBall>("Ball", [](BouncingBall& b) {
    b.movementRange = 2.f;
    b.risingDelayTime = 0.1f, b.risingTime = 0.5f, b.risingCurve = Ease::OutQuad;
    b.fallingDelayTime = 0.1f, b.fallingTime = 0.4f, b.fallingCurve = Ease::InQuad;
    b.scalingTime = 0.2f, b.fallingYScale = 0.5f, b.fallingXZScale = 1.4f;
  });
  auto& t = ball.transform();
  // Rise to 0.6 s, fall to 1.1 s, squash to 1.3 s, restore to 1.5 s: 1.5 s a bounce.
  w.runUntil(start, 0.65f);
  EXPECT_NEAR(t.localPosition().y, 2.f, 1e-3f);
  EXPECT_EQ(t.localScale(), glm::vec3(1.f));
  // This is the very turn from squash to restore; the scale may be a frame to either side of it,
  // hence the wide tolerance.
  w.runUntil(start, 1.3f);
  EXPECT_NEAR(t.localPosition().y, 0.f, 1e-3f);
  EXPECT_NEAR(t.localScale().y, 0.5f, 0.05f);
  EXPECT_NEAR(t.localScale().x, 1.4f, 0.05f);
  for (int bounce = 1; bounce <= 3; ++bounce) {
    // The samples at 1.55, 3.05 and 4.55 s fall in the 0.1 s delay before a rise. The exact scale
    // comparison catches a restore that stops just short of 1, which could add up from bounce to
    // bounce.
    w.runUntil(start, 1.5f * float(bounce) + 0.05f);  // waiting to rise again
    EXPECT_EQ(t.localScale(), glm::vec3(1.f)) << "bounce " << bounce;
    EXPECT_NEAR(t.localPosition().y, 0.f, 1e-4f) << "bounce " << bounce;
  }
}

TEST(MotionLoopTest, TheAxeFromTheMiddleTurnsSixtyThenSwingsAHundredAndTwenty) {
  LoopWorld w;
  const float start = w.now();
  auto& axe = w.add<RotatingAxe>("Axe", [](RotatingAxe& a) {
    a.startFromMiddle = true;
    a.movingRightAtStart = true;  // defaults otherwise: 120 degrees, 1.5 s, InOutFlash
  });
  // Euler angles may be reported as 300 where -60 is meant; the signed difference from 0 makes
  // them comparable.
  auto z = [&] { return angleDiff(axe.transform().localEulerAngles().z, 0.f); };
  // From the middle the first turn covers half the arc in half the time, 60 degrees in 0.75 s;
  // full swings of 120 then end at 2.25, 3.75 and 5.25 s. The axe does not pause at the ends, so
  // the samples come 0.01 s after them and allow half a degree.
  expectTimeline(w, start, {{0.76f, 60.f}, {2.26f, -60.f}, {3.76f, 60.f}, {5.26f, -60.f}}, z, 0.5f);
  EXPECT_EQ(axe.rotatingCurve, Ease::InOutFlash);
}

TEST(MotionLoopTest, TheVerticalHammerRisesAndSlamsEveryFiveAndAHalfSeconds) {
  LoopWorld w;
  // The hammer turns this separate object, so the angle is read from the pivot and not from the
  // hammer.
  auto& pivot = w.object("Pivot");
  const float start = w.now();
  auto& hammer =
      w.add<VerticalHammer>("Hammer", [&](VerticalHammer& h) { h.rotator = pivot.ref(); });
  EXPECT_EQ(hammer.risingCurve, Ease::InOutQuad);
  EXPECT_EQ(hammer.slammingCurve, Ease::InOutElastic);
  // Waits 1 s down, rises 45 degrees in 1.5 s, waits 2 s up, slams back in 1 s.
  auto z = [&] { return angleDiff(pivot.transform().localEulerAngles().z, 0.f); };
  // The rise ends at 2.5 s, the wait at 4.5 s and the slam at 5.5 s. The samples keep to the
  // waits, away from the elastic slam; 8.05 is 2.55 one cycle later, and 11.1 follows the second
  // slam.
  expectTimeline(w, start,
                 {{0.9f, 0.f},
                  {2.55f, -45.f},
                  {4.4f, -45.f},
                  {5.6f, 0.f},
                  {6.4f, 0.f},
                  {8.05f, -45.f},
                  {11.1f, 0.f}},
                 z, 0.05f);
}

TEST(MotionLoopTest, TheHorizontalSawCrossesSinksRisesAndCrossesBack) {
  LoopWorld w;
  const float start = w.now();
  auto& saw = w.add<ObstacleSawHorizontal>("Saw", [](ObstacleSawHorizontal&) {});  // defaults
  auto& t = saw.transform();
  // Right 3.5 s, down 2.5 s, up 3 s: 9 s a crossing, 18 s the cycle.
  struct At {
    float t, x, y;
    bool left;
  };
  // Samples just after 3.5, 6, 9, 12.5, 15 and 18 s see a finished move, while 1.4 and 4.9 s see
  // the saw still waiting. The side flag changes with a crossing and keeps its value while the saw
  // sinks and rises.
  const At at[] = {{1.4f, 0, 0, true},   {3.6f, 8, 0, false}, {4.9f, 8, 0, false},
                   {6.1f, 8, -3, false}, {9.1f, 8, 0, false}, {12.6f, 0, 0, true},
                   {15.1f, 0, -3, true}, {18.1f, 0, 0, true}, {21.6f, 8, 0, false}};
  for (const auto& a : at) {
    w.runUntil(start, a.t);
    EXPECT_NEAR(t.localPosition().x, a.x, 1e-3f) << "at " << a.t;
    EXPECT_NEAR(t.localPosition().y, a.y, 1e-3f) << "at " << a.t;
    EXPECT_EQ(saw.IsLeftCurrently(), a.left) << "at " << a.t;
  }
}

TEST(MotionLoopTest, LoopsKeepTheirRhythmOverManyCycles) {
  // Each step hands the time it ran past its end to the next one, so cycles do not drift by a
  // frame per step: after ten 5.5 s blows at 60 frames a second the hammer is exactly on time.
  LoopWorld w;
  w.dt = 1.f / 60.f;
  auto& pivot = w.object("Pivot");
  const float start = w.now();
  w.add<VerticalHammer>("Hammer", [&](VerticalHammer& h) { h.rotator = pivot.ref(); });
  auto z = [&] { return angleDiff(pivot.transform().localEulerAngles().z, 0.f); };
  // The samples leave only 0.03 s, under two frames, after the rise ends and before the slam
  // starts. Losing one frame in each of the four steps would put the hammer 40 frames, about 0.67
  // s, behind after ten cycles.
  expectTimeline(w, start, {{55.f + 1.0f, 0.f}, {55.f + 2.53f, -45.f}, {55.f + 4.47f, -45.f}}, z,
                 0.05f);
  LoopWorld v;
  v.dt = 1.f / 60.f;
  const float s2 = v.now();
  auto& saw = v.add<ObstacleSawHorizontal>("Saw", [](ObstacleSawHorizontal&) {});
  expectTimeline(v, s2, {{5 * 18.f + 3.53f, 8.f}, {5 * 18.f + 6.03f, 8.f}},
                 [&] { return saw.transform().localPosition().x; });
  // The clock still stands at the last sample, 6.03 s into the sixth cycle, just after the saw has
  // finished sinking at 6 s.
  EXPECT_NEAR(saw.transform().localPosition().y, -3.f, 1e-3f);
}

TEST(MotionLoopTest, AHorizontalSawOnTheGroundNeverChangesItsHeight) {
  LoopWorld w;
  const float start = w.now();
  auto& saw = w.add<ObstacleSawHorizontal>(
      "Saw", [](ObstacleSawHorizontal& s) { s.stayOnTheGround = true; });
  float lowest = 0.f, highest = 0.f;
  // Height is checked on each frame, since a short dip could slip between samples; 20 s covers
  // five full crossings of 3.5 s.
  while (w.now() - start < 20.f) {
    w.step();
    lowest = std::min(lowest, saw.transform().localPosition().y);
    highest = std::max(highest, saw.transform().localPosition().y);
  }
  EXPECT_EQ(lowest, 0.f);
  EXPECT_EQ(highest, 0.f);
  // Right by 3.5 s, left again by 7 s.
  LoopWorld v;
  const float s2 = v.now();
  auto& other = v.add<ObstacleSawHorizontal>(
      "Saw", [](ObstacleSawHorizontal& s) { s.stayOnTheGround = true; });
  // Without sinking and rising the crossings follow each other directly, so the cycle is 7 s
  // instead of 18.
  expectTimeline(v, s2, {{3.6f, 8.f}, {7.1f, 0.f}, {10.6f, 8.f}},
                 [&] { return other.transform().localPosition().x; });
}

TEST(MotionLoopTest, HorizontalSawStartsAreChosenInOrder) {
  struct Case {
    const char* name;
    bool underground, middle, rightAtStart, fromLeft;
    float t, x, y;
  };
  // Underground wins over middle: in the first row x is still 0 at 3.1 s, though a middle start
  // has already moved 4 by 2.6 s. A middle start covers half the 8 units, and its direction comes
  // from rightAtStart, as the fourth row goes left despite fromLeft. With no flag set the saw
  // crosses to -8.
  const Case cases[] = {
      // Underground it rises first (after 1.5 s, by 3 over 1.5 s), then crosses to the right.
      {"underground", true, true, false, false, 3.1f, 0.f, 3.f},
      {"underground then right", true, false, false, false, 6.6f, 8.f, 3.f},
      {"middle, right", false, true, true, true, 2.6f, 4.f, 0.f},
      {"middle, left", false, true, false, true, 2.6f, -4.f, 0.f},
      {"from the right side", false, false, false, false, 3.6f, -8.f, 0.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopWorld w;
    const float start = w.now();
    auto& saw = w.add<ObstacleSawHorizontal>("Saw", [&](ObstacleSawHorizontal& s) {
      s.startFromUnderground = c.underground;
      s.startFromMiddle = c.middle;
      s.movingRightAtStarting = c.rightAtStart;
      s.startFromLeftSide = c.fromLeft;
    });
    w.runUntil(start, c.t);
    EXPECT_NEAR(saw.transform().localPosition().x, c.x, 1e-3f);
    EXPECT_NEAR(saw.transform().localPosition().y, c.y, 1e-3f);
  }
}

TEST(MotionLoopTest, TheUpDownSawHasAFiveAndAHalfSecondCycle) {
  LoopWorld w;
  const float start = w.now();
  auto& saw = w.add<ObstacleSawUpDown>("Saw", [](ObstacleSawUpDown&) {});
  // Down at -4 by 2.6 s, still there at 3.9 s and back up by 5.6 s; 8.1 s repeats the 2.6 s sample
  // one cycle later.
  expectTimeline(w, start, {{1.4f, 0.f}, {2.6f, -4.f}, {3.9f, -4.f}, {5.6f, 0.f}, {8.1f, -4.f}},
                 [&] { return saw.transform().localPosition().y; });
}

TEST(MotionLoopTest, TheLoopRotatorTurnsAFullTurnFromTheSameOrientationEachTime) {
  LoopWorld w;
  auto& wheel = w.object("Wheel");
  wheel.transform().setEulerAngles({0.f, 30.f, 0.f});
  const float start = w.now();
  auto& rot = w.add<SingleAxisLoopRotating>("Rotator", [&](SingleAxisLoopRotating& r) {
    r.rotator = wheel.ref();
    r.globalAxis = SpinAxis::Y;
    r.timePerRound = 2.f;
    r.clockwise = false;
  });
  auto y = [&] { return angleDiff(wheel.transform().eulerAngles().y, 0.f); };
  // Counter-clockwise: -90 degrees a half second.
  expectTimeline(w, start, {{0.5f, -60.f}, {1.0f, -150.f}, {1.5f, 120.f}}, y, 0.5f);
  for (int turn = 1; turn <= 3; ++turn) {
    w.runUntil(start, 2.f * float(turn) + 0.005f);
    // A turn must begin from the orientation stored at the start. If it began from wherever the
    // last frame left the wheel, the 1.8 degrees of overrun would add up turn after turn.
    EXPECT_NEAR(rot.OriginRotation().y, 30.f, 1e-3f) << "turn " << turn;
    // One frame (1.8 degrees) into the next turn.
    EXPECT_NEAR(angleDiff(wheel.transform().eulerAngles().y, 30.f), -1.8f, 0.5f);
  }
  // Without a rotator it turns its own object.
  LoopWorld v;
  auto& own = v.add<SingleAxisLoopRotating>("Own", [](SingleAxisLoopRotating& r) {
    r.globalAxis = SpinAxis::Z;
    r.timePerRound = 1.f;
  });
  v.run(0.25f);
  // A quarter of a one-second round is 90 degrees; the absolute value leaves the default direction
  // open.
  EXPECT_NEAR(std::abs(angleDiff(own.transform().eulerAngles().z, 0.f)), 90.f, 2.f);
}

TEST(MotionLoopTest, GatedItemsStandStillUntilTheTapToPlay) {
  LoopWorld w;
  auto& cyl = w.add<CylinderObstacle>("Cylinder", [&](CylinderObstacle& c) {
    c.movingAxis = CylinderMovingAxis::X;
    c.movementDistance = 2.f, c.movingTime = 1.f;
    c.gate = {true, w.tap};
  });
  auto& saw = w.add<ObstacleSawUpDown>("Saw", [&](ObstacleSawUpDown& s) {
    s.gate = {true, w.tap};
    // With no wait at the top and a linear descent, the saw is already clearly lower half a second
    // after the tap.
    s.upTime = 0.f;
    s.loweringCurve = Ease::Linear;
  });
  auto& wheel = w.object("Wheel");
  w.add<SingleAxisLoopRotating>("Rotator", [&](SingleAxisLoopRotating& r) {
    r.rotator = wheel.ref();
    r.gate = {true, w.tap};
  });
  // Far longer than the cylinder's 1 s move, so an ungated loop would have started by now.
  w.run(3.f);
  EXPECT_EQ(cyl.transform().localPosition(), glm::vec3(0.f));
  EXPECT_EQ(saw.transform().localPosition(), glm::vec3(0.f));
  EXPECT_NEAR(wheel.transform().eulerAngles().y, 0.f, 1e-4f);
  EXPECT_FALSE(cyl.IsMoving());

  w.tap->Raise();
  w.tap->Raise();  // a second tap starts nothing more
  w.run(0.5f);
  EXPECT_GT(cyl.transform().localPosition().x, 0.5f);
  EXPECT_LT(saw.transform().localPosition().y, -0.5f);
  EXPECT_GT(std::abs(angleDiff(wheel.transform().eulerAngles().y, 0.f)), 10.f);
  // One second after the tap the cylinder completes its first move, so its loop is timed from the
  // tap and not from its creation.
  w.run(0.5f);
  EXPECT_NEAR(cyl.transform().localPosition().x, 2.f, 1e-3f);
}

TEST(MotionLoopTest, DestroyingAHazardStopsItsLoopWithoutAnotherStep) {
  LoopWorld w;
  auto& cyl = w.add<CylinderObstacle>("Cylinder", [](CylinderObstacle& c) {
    c.movingAxis = CylinderMovingAxis::Z;
    c.movementDistance = 4.f, c.movingTime = 1.f;
  });
  // Valid only until the object is destroyed, so the final check looks it up by name.
  auto& obj = cyl.gameObject();
  w.run(0.5f);
  // Makes sure the destruction interrupts a running tween, halfway through the 1 s move; otherwise
  // the test would prove nothing.
  ASSERT_TRUE(engine::tween::isTweening(obj));
  w.engine.destroy(obj);
  w.step();
  w.run(3.f);  // nothing left that could call back into it
  EXPECT_EQ(w.engine.findObject("Cylinder"), nullptr);
}

}  // namespace
