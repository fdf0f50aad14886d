/*
 * Times track items that move by themselves, in a bare world stepped in frames of 0.01 s. Fields
 * are filled while the object is still off, so the item starts with its final settings. The lane
 * switcher is followed from one change of CurrentLane to the next, and the seesaw is sampled at
 * fixed moments after its creation. Expected times are sums of the stall and travel times set in
 * each test.
 */
#include <vector>

#include "track/LaneSwitcher.h"
#include "track/LoopWorld.h"
#include "track/Seesaw.h"

namespace {

// Steps until the switcher's lane changes (or `limit` seconds pass); returns the time it took.
float untilNextLane(LoopWorld& w, LaneSwitcher& s, float limit = 10.f) {
  // The lane number changes on arrival, so the result covers the stall and the travel together. On
  // a timeout it is about `limit`, which then fails the caller's time check.
  const int lane = s.CurrentLane();
  const float from = w.now();
  while (s.CurrentLane() == lane && w.now() - from < limit) w.step();
  return w.now() - from;
}

// Sliding is paid per lane crossed, up-down per hop. With a stall of 0.5 s, a slide to the next
// lane takes 0.5 + 1 = 1.5 s and one across the missing middle 0.5 + 2 x 1 = 2.5 s. An up-down hop
// takes 0.5 + 2 = 2.5 s even over two lanes.
TEST(LaneSwitcherTest, VisitsItsLanesInOrderTurningRoundAtTheEnds) {
  struct Case {
    const char* name;
    LANE_SWITCHING_TYPE type;
    bool left, mid, right;
    int origin;
    // Matters when both directions are open. From the middle it sends the switcher to -1 first; at
    // an outer lane there is just one way to go.
    bool leftFirst;
    // The lanes reached in turn, without the origin. It must be as long as hopTimes, since both
    // are read with the same index.
    std::vector<int> lanes;
    std::vector<float> hopTimes;  // stall + travel of each hop
  };
  const Case cases[] = {
      {"all lanes, sliding",
       LANE_SWITCHING_TYPE::SLIDING,
       true,
       true,
       true,
       -1,
       false,
       {0, 1, 0, -1, 0},
       {1.5f, 1.5f, 1.5f, 1.5f, 1.5f}},
      {"no middle, sliding: twice the time",
       LANE_SWITCHING_TYPE::SLIDING,
       true,
       false,
       true,
       -1,
       false,
       {1, -1, 1},
       {2.5f, 2.5f, 2.5f}},
      {"no middle, up-down: the same time",
       LANE_SWITCHING_TYPE::UP_DOWN,
       true,
       false,
       true,
       -1,
       false,
       {1, -1, 1},
       {2.5f, 2.5f, 2.5f}},
      {"from the middle, left first",
       LANE_SWITCHING_TYPE::SLIDING,
       true,
       true,
       true,
       0,
       true,
       {-1, 0, 1, 0},
       {1.5f, 1.5f, 1.5f, 1.5f}},
      {"from the right, no left lane",
       LANE_SWITCHING_TYPE::SLIDING,
       false,
       true,
       true,
       1,
       true,
       {0, 1, 0, 1},
       {1.5f, 1.5f, 1.5f, 1.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopWorld w;
    auto& s = w.add<LaneSwitcher>("Switcher",
                                  [&](LaneSwitcher& s) {
                                    s.laneSwitchingType = c.type;
                                    s.leftLaneEnabled = c.left, s.midLaneEnabled = c.mid,
                                    s.rightLaneEnabled = c.right;
                                    s.originLane = c.origin;
                                    s.moveLeftAtStarting = c.leftFirst;
                                    s.stallTime = 0.5f;
                                    s.slidingLaneToLaneTime = 1.f;  // per lane crossed
                                    s.upDownLaneToLaneTime = 2.f;   // per hop
                                  },
                                  {float(c.origin) * 1.5f, 0.f, 30.f});
    // Runs the switcher's first frame before the timing begins. That frame's 0.01 s is missing
    // from the first hop, well within the tolerance of 0.03.
    w.step();
    for (size_t i = 0; i < c.lanes.size(); ++i) {
      // Each measurement starts where the last one ended, so the stall at a lane belongs to the
      // hop that leaves it.
      const float took = untilNextLane(w, s);
      EXPECT_EQ(s.CurrentLane(), c.lanes[i]) << "hop " << i;
      EXPECT_NEAR(took, c.hopTimes[i], 0.03f) << "hop " << i;
      // Lanes are 1.5 units apart around x = 0, so lane -1 lies at -1.5 and lane 1 at 1.5.
      EXPECT_NEAR(s.transform().position().x, float(c.lanes[i]) * 1.5f, 1e-3f) << "hop " << i;
      EXPECT_NEAR(s.transform().position().z, 30.f, 1e-3f);
    }
  }
}

TEST(LaneSwitcherTest, AnUpDownHopDivesUnderTheTrackHalfway) {
  LoopWorld w;
  auto& s = w.add<LaneSwitcher>("Switcher",
                                [](LaneSwitcher& s) {
                                  s.laneSwitchingType = LANE_SWITCHING_TYPE::UP_DOWN;
                                  s.originLane = -1;
                                  s.stallTime = 0.5f;
                                  s.upDownLaneToLaneTime = 2.f;
                                },
                                {-1.5f, 0.f, 10.f});
  w.step();
  float lowest = 0.f, xAtLowest = 0.f;
  // The hop needs 0.5 + 2 = 2.5 s, so the 3 s bound only ends the loop when the switcher fails to
  // arrive.
  while (s.CurrentLane() == -1 && w.now() < 3.f) {
    w.step();
    if (s.transform().position().y < lowest) {
      lowest = s.transform().position().y;
      xAtLowest = s.transform().position().x;
    }
  }
  EXPECT_EQ(s.CurrentLane(), 0);
  EXPECT_NEAR(lowest, LaneSwitcher::kDiveHeight, 0.1f);
  // Halfway between -1.5 and 0 is -0.75: the dive is deepest in the middle of the hop, and the
  // next check finds the item back at track height.
  EXPECT_NEAR(xAtLowest, -0.75f, 0.1f);
  EXPECT_NEAR(s.transform().position().y, 0.f, 1e-3f);
}

TEST(LaneSwitcherTest, WithOnlyItsOwnLaneItNeverMoves) {
  LoopWorld w;
  auto& s = w.add<LaneSwitcher>("Switcher",
                                [](LaneSwitcher& s) {
                                  s.originLane = 0;
                                  // With both side lanes closed there is no lane to move to, so
                                  // the switcher must report itself stopped and not hop on the
                                  // spot.
                                  s.leftLaneEnabled = s.rightLaneEnabled = false;
                                },
                                {0.f, 0.f, 5.f});
  w.run(5.f);
  EXPECT_TRUE(s.IsStopped());
  EXPECT_EQ(s.CurrentLane(), 0);
  // Compared exactly, as a switcher that never moves must not pick up even a rounding error.
  EXPECT_EQ(s.transform().position(), glm::vec3(0.f, 0.f, 5.f));
}

TEST(LaneSwitcherTest, AGatedSwitcherWaitsForTheTap) {
  LoopWorld w;
  auto& s = w.add<LaneSwitcher>("Switcher",
                                [&](LaneSwitcher& s) {
                                  s.originLane = -1;
                                  s.gate = {true, w.tap};
                                },
                                {-1.5f, 0.f, 0.f});
  // Without the tap the item has to stay where it was put, however long the world runs.
  w.run(3.f);
  EXPECT_NEAR(s.transform().position().x, -1.5f, 1e-5f);
  w.tap->Raise();
  // The time is not used; the call just steps until the first hop is done, and the lane check
  // catches a timeout.
  untilNextLane(w, s);
  EXPECT_EQ(s.CurrentLane(), 0);
}

TEST(SeesawTest, ThePlankTiltsBetweenTheTwoAbsoluteEnds) {
  LoopWorld w;
  auto& plank = w.object("Plank");
  // The plank is turned by 20 degrees about y beforehand, to show that tilting about x leaves that
  // angle alone.
  plank.transform().setLocalEulerAngles({0.f, 20.f, 0.f});
  const float start = w.now();
  auto& seesaw = w.add<Seesaw>("Seesaw", [&](Seesaw& s) {
    s.mover = plank.ref();
    s.maxRotationInAngle = 15.f;
    s.halfCycleTime = 1.f;
    s.upStallingTime = 0.5f;
    s.downStallingTime = 0.25f;
    s.moveDownOnStarting = true;
  });
  // Angles may read back as 0 to 360, so 345 has to become -15 before it is compared.
  auto x = [&] { return angleDiff(plank.transform().localEulerAngles().x, 0.f); };
  // Down after 0.5 s (to -15 at 1.5 s), up after 0.25 s (to +15 at 2.75 s), down again at 4.25 s.
  const float at[][2] = {{0.45f, 0.f}, {1.55f, -15.f}, {1.7f, -15.f}, {2.8f, 15.f}, {4.3f, -15.f}};
  // A tilt takes the half cycle of 1 s whether it starts level or at the other end: 0.5 + 1 = 1.5,
  // then 0.25 + 1 more makes 2.75, then 0.5 + 1 makes 4.25. Samples lie 0.05 s after each arrival,
  // and the one at 1.7 s falls inside the lower stall, which lasts until 1.75 s.
  for (const auto& a : at) {
    // Measured from the common start and not from the last sample, so frame rounding does not
    // build up.
    w.runUntil(start, a[0]);
    EXPECT_NEAR(x(), a[1], 0.2f) << "at " << a[0];
    EXPECT_NEAR(plank.transform().localEulerAngles().y, 20.f, 0.2f);
  }
  EXPECT_NEAR(seesaw.OriginRotation().y, 20.f, 1e-3f);
}

}  // namespace
